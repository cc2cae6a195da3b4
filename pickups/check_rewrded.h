// A display of the stored coin balance, refreshed after every frame's updates.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class Text;

class Check_Rewrded : public Component {
    RC_COMPONENT(Check_Rewrded, Component)
    Ref<Text> Reward_Text;
    void lateUpdate() override;
    static void describe(Describe<Check_Rewrded>& d);
};

}  // namespace rc
