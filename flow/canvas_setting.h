// Reveal of a play scene's mission-complete panel: the result, then the stars
// won one by one, then the buttons and the score. The gameplay and grave scenes
// each have their own class, reading their own controller's win.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

/// One step of a panel's reveal: wait `after` game seconds, then show `part`.
struct RevealStep {
    double after;
    Ref<GameObject> part;
};
/// Shows the parts in turn; a missing part ends the reveal there.
Routine revealInTurn(std::vector<RevealStep> steps);

class SuccessPanelReveal : public Component {
    RC_COMPONENT(SuccessPanelReveal, Component)
    Ref<GameObject> Result;
    Ref<GameObject> score;
    Ref<GameObject> B1;
    Ref<GameObject> B2;
    Ref<GameObject> B3;
    Ref<GameObject> Star1;
    Ref<GameObject> Star2;
    Ref<GameObject> Star3;

    void start() override;
    Routine LetsGo();
    static void describe(Describe<SuccessPanelReveal>& d);

protected:
    /// The controller's class-wide win flag (cleared once the stars are shown) and star count.
    SuccessPanelReveal(bool& missionComplete, const int32_t& stars) : missionComplete_(missionComplete), stars_(stars) {}

private:
    bool& missionComplete_;
    const int32_t& stars_;
};

/// The gameplay scene's: reads `NewGameController`'s win.
class canvas_setting : public SuccessPanelReveal {
    RC_COMPONENT(canvas_setting, SuccessPanelReveal)
    canvas_setting();
};

/// The grave scene's: reads `GraveController`'s win.
class Grave_Canvas_Setting : public SuccessPanelReveal {
    RC_COMPONENT(Grave_Canvas_Setting, SuccessPanelReveal)
    Grave_Canvas_Setting();
};

}  // namespace rc
