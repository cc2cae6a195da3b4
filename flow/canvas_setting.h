// Reveal of the gameplay scene's mission-complete panel: the result, then the
// stars won one by one, then the buttons and the score.
#pragma once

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

class canvas_setting : public Component {
    RC_COMPONENT(canvas_setting, Component)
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
    static void describe(Describe<canvas_setting>& d);
};

}  // namespace rc
