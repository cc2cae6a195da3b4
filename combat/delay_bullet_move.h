// The delayed straight mover of power projectiles: still for `delay` seconds,
// then straight along its own `relativeDirection` for `duration` seconds, and
// gone early at a "Wall" with its hit effect.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class DelayBulletMove : public Component {
    RC_COMPONENT(DelayBulletMove, Component)
    float delay = 1.f;
    float speed = 20.f;
    Vec3 relativeDirection{0.f, 0.f, 1.f};
    float duration = 1.f;
    /// Taken on creation from the projectile's bullet status.
    TemplateRef hitEffect;

private:
    bool moving = false;

public:
    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<DelayBulletMove>& d);

private:
    Routine flight();
};

}  // namespace rc
