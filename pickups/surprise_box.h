// The on-screen surprise button: a short cut-scene shows the box of the coming
// surprise, then the box is dropped next to the hero for a while.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Surprise_Box : public Component {
    RC_COMPONENT(Surprise_Box, Component)
    /// The surprise that comes next (0 health, 1 speed, 2 gold, 3 car, 4 shield);
    /// carried over from level to level for the whole run, never stored.
    static inline int32_t SurpriseBoxvalues = 0;
    static constexpr int32_t kSurprises = 5;

    Ref<GameObject> CutsceneCamera;
    Ref<GameObject> Env_Camera;
    Ref<GameObject> CutSceneSurpriseBox;
    Ref<GameObject> SuprizeBox1;
    Ref<GameObject> SuprizeBox2;
    Ref<GameObject> SuprizeBox3;
    Ref<GameObject> SuprizeBox4;
    Ref<GameObject> SurpriseBOxDown;
    std::vector<Ref<GameObject>> Players;
    Ref<GameObject> Player;

    static constexpr double kCutscene = 7.5;
    static constexpr double kOnTheFloor = 9.5;

    void SurpriseBox();
    /// After the cut-scene: the box lands next to the hero.
    void DropBox();
    /// The dropped box goes away and the button is ready again.
    void BoxGone();

    static void describe(Describe<Surprise_Box>& d);

private:
    void setButtonReady(bool ready);
};

}  // namespace rc
