// Places the hero at a start pose when the component starts (no enemy count).
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class level_setting : public Component {
    RC_COMPONENT(level_setting, Component)
    Ref<GameObject> GamePlayer;
    Ref<GameObject> Position;

    void start() override;
    void fixedUpdate() override;
    static void describe(Describe<level_setting>& d);
};

}  // namespace rc
