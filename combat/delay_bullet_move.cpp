/*
 * Holds a projectile still, then moves it by its transform until its time runs out or it enters a
 * "Wall" trigger. awake prepares the body and starts the flight routine, which sets moving after
 * the delay; update does nothing until then. The wall check does not look at moving, so a contact
 * during the wait ends the projectile too.
 */
#include "combat/delay_bullet_move.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "kits/rpg/bullet_status.h"

namespace rc {

void DelayBulletMove::awake() {
    // A status on the same object replaces any effect set on the field; without one the field's
    // own value stays.
    if (auto* status = getComponent<BulletStatus>()) hitEffect = status->hitEffect;
    // A kinematic body is not pushed by physics forces, leaving the motion to update.
    if (auto* body = getComponent<Rigidbody>()) body->isKinematic = true;
    startRoutine(flight());
}

Routine DelayBulletMove::flight() {
    co_await wait(delay);
    moving = true;
    // The countdown starts after the delay: with the defaults the object lives 1 + 1 = 2 seconds.
    // A duration of zero or less is passed as 0.
    world().destroy(gameObject(), duration > 0.f ? duration : 0.0);
}

void DelayBulletMove::update() {
    if (!moving) return;
    Transform& t = transform();
    // The direction is not normalized here, so its length scales the speed. At length 1, speed 20
    // and a 0.02 s frame the step is 0.4 units.
    t.translate(t.rotation() * relativeDirection * speed * static_cast<float>(world().time().deltaTime));
}

void DelayBulletMove::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Wall")) return;
    World& w = world();
    if (hitEffect) w.instantiate(*hitEffect.root, transform().position(), transform().rotation());
    if (auto* status = getComponent<BulletStatus>(); status && status->explosionEnabled) status->AreaDamage();
    w.destroy(gameObject());
}

void DelayBulletMove::describe(Describe<DelayBulletMove>& d) {
    d.field("delay", &DelayBulletMove::delay)
        .field("speed", &DelayBulletMove::speed)
        .field("relativeDirection", &DelayBulletMove::relativeDirection)
        .field("duration", &DelayBulletMove::duration)
        .field("hitEffect", &DelayBulletMove::hitEffect)
        .field("moving", &DelayBulletMove::moving);
}

}  // namespace rc
