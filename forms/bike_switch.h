// Picks which of several bikes the player controls: the bike camera follows the
// chosen one, and only that one takes the player's input.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class BikeSwitch : public Component {
    RC_COMPONENT(BikeSwitch, Component)
    std::vector<Ref<GameObject>> Bikes;
    /// Carries the motorbike kit's camera.
    Ref<GameObject> MyCamera;

    void CurrentBikeActive(int32_t index);
    static void describe(Describe<BikeSwitch>& d);
};

}  // namespace rc
