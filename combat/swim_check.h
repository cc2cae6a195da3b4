// On the hero: the swimming controls replace the land controls while the hero
// is in water, and give way again once the kit says he no longer swims.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class SwimCheck : public Component {
    RC_COMPONENT(SwimCheck, Component)
    Ref<GameObject> MobileControls;
    Ref<GameObject> SwimControls;

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void describe(Describe<SwimCheck>& d);
};

}  // namespace rc
