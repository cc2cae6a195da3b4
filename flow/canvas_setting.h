// Reveal of the gameplay scene's mission-complete panel: the result, then the
// stars won one by one, then the buttons and the score.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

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
