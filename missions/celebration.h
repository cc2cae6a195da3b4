// The celebration display of a won level: the chosen character's robot and car.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Celebration : public Component {
    RC_COMPONENT(Celebration, Component)
    std::vector<Ref<GameObject>> Player;
    std::vector<Ref<GameObject>> car;
    void awake() override;
    static void describe(Describe<Celebration>& d) {
        d.field("Player", &Celebration::Player).field("car", &Celebration::car);
    }
};

}  // namespace rc
