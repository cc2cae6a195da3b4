#include "flow/canvas_setting.h"

#include "common/display.h"
#include "flow/new_game_controller.h"

namespace rc {

Routine revealInTurn(std::vector<RevealStep> steps) {
    for (const RevealStep& step : steps) {
        co_await wait(step.after);
        if (!setShown(step.part, true)) co_return;
    }
}

void canvas_setting::start() { startRoutine(LetsGo()); }

// A missing object ends the reveal where it stands.
Routine canvas_setting::LetsGo() {
    co_await wait(2.3);
    if (!setShown(Result, true)) co_return;
    if (NewGameController::MissionComplete) {
        co_await wait(1.0);
        const int32_t stars = NewGameController::starsNumber;
        if (stars >= 1 && stars <= 3) {
            // Two stars come 1.5 s apart, three stars 1 s apart.
            const double gap = stars == 2 ? 1.5 : 1.0;
            const Ref<GameObject>* row[] = {&Star1, &Star2, &Star3};
            for (int32_t k = 0; k < stars; ++k) {
                if (k > 0) co_await wait(gap);
                if (!setShown(*row[k], true)) co_return;
            }
        }
        NewGameController::MissionComplete = false;
    }
    std::vector<RevealStep> buttons{{1.0, B2}, {1.5, score}, {1.5, B1}, {1.0, B3}};
    co_await startRoutine(revealInTurn(std::move(buttons)));
}

void canvas_setting::describe(Describe<canvas_setting>& d) {
    d.field("Result", &canvas_setting::Result)
        .field("score", &canvas_setting::score)
        .field("B1", &canvas_setting::B1)
        .field("B2", &canvas_setting::B2)
        .field("B3", &canvas_setting::B3)
        .field("Star1", &canvas_setting::Star1)
        .field("Star2", &canvas_setting::Star2)
        .field("Star3", &canvas_setting::Star3);
}

}  // namespace rc
