// Reveal of the mission-failed panel: its buttons one by one.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

// start() launches LetsGo, whose list sets the order of the reveal; the order of the fields here
// has no bearing on it.
class Failed_Canvas_Setting : public Component {
    RC_COMPONENT(Failed_Canvas_Setting, Component)
    Ref<GameObject> Mainmenu_btn;
    Ref<GameObject> Restart_btn;
    // First in that list, so if it is missing neither of the others appears.
    Ref<GameObject> Rate_Us_btn;

    void start() override;
    Routine LetsGo();
    static void describe(Describe<Failed_Canvas_Setting>& d) {
        d.field("Mainmenu_btn", &Failed_Canvas_Setting::Mainmenu_btn)
            .field("Restart_btn", &Failed_Canvas_Setting::Restart_btn)
            .field("Rate_Us_btn", &Failed_Canvas_Setting::Rate_Us_btn);
    }
};

}  // namespace rc
