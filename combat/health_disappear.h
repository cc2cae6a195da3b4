// A health item that vanishes when the hero in play touches it at 95 health or
// more (the refill itself belongs to the health pickups).
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class HealthDisappear : public Component {
    RC_COMPONENT(HealthDisappear, Component)
    std::vector<Ref<GameObject>> Players;
    /// The entry of the character in play, chosen at start.
    Ref<GameObject> Player;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<HealthDisappear>& d);
};

}  // namespace rc
