// The next-level operation on its own, for panels that have no LevelManager.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class LevelManagerFunctions : public Component {
    RC_COMPONENT(LevelManagerFunctions, Component)
    void NextLevelOpen();
    static void describe(Describe<LevelManagerFunctions>& d) {
        d.op("NextLevelOpen", &LevelManagerFunctions::NextLevelOpen);
    }
};

}  // namespace rc
