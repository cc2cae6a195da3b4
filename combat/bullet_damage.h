// The hero's damage receiver: every enemy bullet ("Goli") or poison contact
// takes 3 health through the character kit.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class ThirdPersonController;

class Bullet_Damage : public Component {
    RC_COMPONENT(Bullet_Damage, Component)
    /// The controller on this object, taken at start.
    Ref<ThirdPersonController> ThisPlayer;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<Bullet_Damage>& d);
};

}  // namespace rc
