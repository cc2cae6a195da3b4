// Reveal of the stunt scene's mission-complete panel: its buttons one by one.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class canvas_setting_CarStunts : public Component {
    RC_COMPONENT(canvas_setting_CarStunts, Component)
    Ref<GameObject> B1;
    Ref<GameObject> B2;
    Ref<GameObject> B3;

    void start() override;
    Routine LetsGo();
    static void describe(Describe<canvas_setting_CarStunts>& d) {
        d.field("B1", &canvas_setting_CarStunts::B1)
            .field("B2", &canvas_setting_CarStunts::B2)
            .field("B3", &canvas_setting_CarStunts::B3);
    }
};

}  // namespace rc
