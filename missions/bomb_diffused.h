// The bomb of a bomb level: the hero defuses it by touch, which stops the fuse
// for good and wakes the level's enemies.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class BombDiffused : public Component {
    RC_COMPONENT(BombDiffused, Component)
    Ref<GameObject> Manwithbomb;
    std::vector<Ref<GameObject>> Mananimations;
    Ref<GameObject> Mananimation;
    Ref<GameObject> Enemies;
    Ref<GameObject> Bombdiffusepanel;
    Ref<GameObject> Timer;

    static constexpr double kManShown = 20.0;
    static constexpr double kToNotice = 2.5;
    static constexpr double kNotice = 2.5;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<BombDiffused>& d);

private:
    Routine defuse();
};

}  // namespace rc
