// The enemy AI controller of kit-driven enemies: a character controller (same
// health) that chases the nearest active object tagged "Player" within its sight
// radius and, while that target is within its attack radius, fires an enemy
// bullet (a template whose root is tagged "Goli") every fireInterval seconds.
// At 0 health it stops moving and attacking.
#pragma once

#include "kits/character/third_person_controller.h"

namespace rc {

class EnemyAIController : public ThirdPersonController {
    RC_COMPONENT(EnemyAIController, ThirdPersonController)
    float sightRadius = 30.f;
    float attackRadius = 15.f;
    /// Seconds between shots; the first shot comes as soon as the target is in range.
    float fireInterval = 1.f;
    float moveSpeed = 3.f;
    /// It stops closing in at this distance.
    float stopDistance = 4.f;
    TemplateRef bullet;
    /// Where bullets leave (its position, aimed at the target); this object when null.
    Ref<GameObject> muzzle;
    /// Speed given to the bullet's rigid body, if it has one.
    float bulletSpeed = 30.f;
    /// Seconds after which a fired bullet is removed.
    float bulletLifetime = 3.f;

    /// The object chased now (null when none is in sight).
    GameObject* target() const { return target_.get(); }
    /// Fires one bullet at the target now (nothing without bullet or target).
    void Fire();

    void fixedUpdate() override;
    void update() override;
    static void describe(Describe<EnemyAIController>& d);

private:
    GameObject* findTarget() const;
    Ref<GameObject> target_;
    float cooldown_ = 0.f;  // seconds until the next shot may leave
};

}  // namespace rc
