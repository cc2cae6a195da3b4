// The shield pickup: touched by the hero it turns on the chosen character's
// shield for a while.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Shield_Protection : public Component {
    RC_COMPONENT(Shield_Protection, Component)
    std::vector<Ref<GameObject>> Players;
    std::vector<Ref<GameObject>> Shields;
    Ref<GameObject> Player;
    Ref<GameObject> Shield;

    static constexpr double kShield = 9.5;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void ShieldOff();
    static void describe(Describe<Shield_Protection>& d);
};

}  // namespace rc
