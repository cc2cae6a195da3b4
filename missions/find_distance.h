// An arrow shown while the hero is near a car.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Find_Distance : public Component {
    RC_COMPONENT(Find_Distance, Component)
    std::vector<Ref<GameObject>> Players;
    Ref<GameObject> Player;
    Ref<GameObject> car;
    float Distance_ = 0.f;
    Ref<GameObject> Arrow_Model;

    static constexpr float kNear = 50.f;

    void start() override;
    void update() override;
    static void describe(Describe<Find_Distance>& d);
};

}  // namespace rc
