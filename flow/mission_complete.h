// A button that completes the current level and returns to the game's first scene.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class missionComplete : public Component {
    RC_COMPONENT(missionComplete, Component)
    void LevelComplete();
    static void describe(Describe<missionComplete>& d) { d.op("LevelComplete", &missionComplete::LevelComplete); }
};

}  // namespace rc
