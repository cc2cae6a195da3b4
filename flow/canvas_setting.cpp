/*
 * Plays the mission-complete panel as a timed routine begun in start(). The base class works on
 * references to a controller's win flag and star count, so its two subclasses differ just in the
 * controller they bind.
 */
#include "flow/canvas_setting.h"

#include "common/display.h"
#include "flow/grave_controller.h"
#include "flow/new_game_controller.h"

namespace rc {

// Takes the steps by value: the routine outlives the caller's temporary list, and a reference
// would dangle after a wait.
Routine revealInTurn(std::vector<RevealStep> steps) {
    for (const RevealStep& step : steps) {
        co_await wait(step.after);
        if (!setShown(step.part, true)) co_return;
    }
}

canvas_setting::canvas_setting() : SuccessPanelReveal(NewGameController::MissionComplete, NewGameController::starsNumber) {}

Grave_Canvas_Setting::Grave_Canvas_Setting()
    : SuccessPanelReveal(GraveController::MissionComplete, GraveController::starsNumber) {}

void SuccessPanelReveal::start() { startRoutine(LetsGo()); }

// A missing object ends the reveal where it stands.
Routine SuccessPanelReveal::LetsGo() {
    co_await wait(2.3);
    if (!setShown(Result, true)) co_return;
    if (missionComplete_) {
        co_await wait(1.0);
        // Copied so that a change during the waits cannot alter the loop.
        const int32_t stars = stars_;
        if (stars >= 1 && stars <= 3) {
            // Two stars come 1.5 s apart, three stars 1 s apart.
            const double gap = stars == 2 ? 1.5 : 1.0;
            const Ref<GameObject>* row[] = {&Star1, &Star2, &Star3};
            for (int32_t k = 0; k < stars; ++k) {
                if (k > 0) co_await wait(gap);
                if (!setShown(*row[k], true)) co_return;
            }
        }
        // Uses up the win, so a later reveal shows no stars for it. A missing star returns earlier
        // and leaves the flag set.
        missionComplete_ = false;
    }
    // Each delay counts from the step before: B2 at 1.0 s, score at 2.5, B1 at 4.0, B3 at 5.0.
    std::vector<RevealStep> buttons{{1.0, B2}, {1.5, score}, {1.5, B1}, {1.0, B3}};
    co_await startRoutine(revealInTurn(std::move(buttons)));
}

void SuccessPanelReveal::describe(Describe<SuccessPanelReveal>& d) {
    d.field("Result", &SuccessPanelReveal::Result)
        .field("score", &SuccessPanelReveal::score)
        .field("B1", &SuccessPanelReveal::B1)
        .field("B2", &SuccessPanelReveal::B2)
        .field("B3", &SuccessPanelReveal::B3)
        .field("Star1", &SuccessPanelReveal::Star1)
        .field("Star2", &SuccessPanelReveal::Star2)
        .field("Star3", &SuccessPanelReveal::Star3);
}

}  // namespace rc
