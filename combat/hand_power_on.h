// The arm-power pickup: touched by the hero it shows the arm-power button of
// the character in play (characters 0 to 3) and goes.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Hand_PowerOn : public Component {
    RC_COMPONENT(Hand_PowerOn, Component)
    std::vector<Ref<GameObject>> ArmPower_btns;

    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<Hand_PowerOn>& d);
};

}  // namespace rc
