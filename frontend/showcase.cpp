/*
 * Plays short attack effects when showcase parts are tapped. Three of the four components lock
 * themselves on a tap and unlock through a delayed invoke: two switch off their box collider, one
 * its own enabled flag. The fourth takes every tap. All of them share spawn and play, chained so
 * that the sound follows only when its effects could be created.
 */
#include "frontend/showcase.h"

#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"

namespace rc {

namespace {

/// A copy of `effect` at the world position of `place`, removed `lifetime` s later.
bool spawn(World& w, const TemplateRef& effect, const Ref<GameObject>& place, const Quat& rotation,
           double lifetime) {
    if (!effect || !place) return false;
    // Removal is scheduled as soon as the copy exists, so callers need not keep a reference to it.
    w.destroy(w.instantiate(*effect.root, place->transform().position(), rotation), lifetime);
    return true;
}

bool play(const Ref<AudioSource>& sound) {
    if (!sound) return false;
    sound->Play();
    return true;
}

/// Switches the object's box collider; false when it has none.
bool setCollider(const Component& c, bool on) {
    BoxCollider* box = c.getComponent<BoxCollider>();
    if (!box) return false;
    box->setEnabled(on);
    return true;
}

// A missing collider counts as off, so a part without one does not react to taps.
bool colliderOn(const Component& c) {
    const BoxCollider* box = c.getComponent<BoxCollider>();
    return box && box->enabled();
}

}  // namespace

// ---- MainPlayerIAP ----

void MainPlayerIAP::Tap() {
    Animator* animator = Player ? Player->getComponent<Animator>() : nullptr;
    // Both conditions are tested before the collider goes off; a tap that cannot animate must not
    // lock the part, as only Shoot schedules the unlock.
    if (!colliderOn(*this) || !animator) return;
    setCollider(*this, false);
    animator->Play(Attack);
    // The shot comes delay seconds after the animation starts, and the collider returns 2 s after
    // the shot. With a delay of 0.5 the part ignores taps for 2.5 s in all.
    invoke("Shoot", delay);
}

void MainPlayerIAP::Shoot() {
    // Taps come back even when the effect is missing from the scene.
    invoke("ColliderOn", kColliderBack);
    if (spawn(world(), Shoot_Particel, Shoot_Position, kIdentity, kEffectLifetime)) play(particle_sound);
}

void MainPlayerIAP::ColliderOn() { setCollider(*this, true); }

// Shoot and ColliderOn are registered along with Tap because invoke refers to them by these names.
void MainPlayerIAP::describe(Describe<MainPlayerIAP>& d) {
    d.field("Player", &MainPlayerIAP::Player)
        .field("Attack", &MainPlayerIAP::Attack)
        .field("delay", &MainPlayerIAP::delay)
        .field("Shoot_Particel", &MainPlayerIAP::Shoot_Particel)
        .field("Shoot_Position", &MainPlayerIAP::Shoot_Position)
        .field("particle_sound", &MainPlayerIAP::particle_sound)
        .op("Tap", &MainPlayerIAP::Tap)
        .op("Shoot", &MainPlayerIAP::Shoot)
        .op("ColliderOn", &MainPlayerIAP::ColliderOn);
}

// ---- InappAnimation ----

void InappAnimation::Tap() {
    if (!enabled()) return;
    // The enabled flag is the lock here, so this depends on invoke still firing while the
    // component is disabled. Taps return after 0.1 s plus 2 s, 2.1 s after the accepted one.
    setEnabled(false);
    invoke("Shoot", kShotDelay);
}

void InappAnimation::Shoot() {
    invoke("BackOn", kBackOn);
    // The sound needs both effects. If only the second position is missing, the first effect still
    // appears, but silently.
    if (spawn(world(), Shoot_Particel, Shoot_Position, kIdentity, kEffectLifetime) &&
        spawn(world(), Shoot_Particel, Shoot_Position1, kIdentity, kEffectLifetime))
        play(particle_sound);
}

void InappAnimation::BackOn() { setEnabled(true); }

void InappAnimation::describe(Describe<InappAnimation>& d) {
    d.field("Shoot_Particel", &InappAnimation::Shoot_Particel)
        .field("Shoot_Position", &InappAnimation::Shoot_Position)
        .field("Shoot_Position1", &InappAnimation::Shoot_Position1)
        .field("particle_sound", &InappAnimation::particle_sound)
        .op("Tap", &InappAnimation::Tap)
        .op("Shoot", &InappAnimation::Shoot)
        .op("BackOn", &InappAnimation::BackOn);
}

// ---- InappDragonFire ----

void InappDragonFire::Tap() {
    if (!colliderOn(*this)) return;
    setCollider(*this, false);
    // Scheduled before the animator check, so a part without an animator also gets its taps back.
    // The 4 s count from the tap, while the fire itself is gone after 2 s.
    invoke("ColliderOn", kColliderBack);
    Animator* animator = getComponent<Animator>();
    if (!animator) return;
    animator->Play("FireAttack");
    // The fire is turned 150 degrees about the x axis, unlike the other effects, which keep the
    // identity rotation.
    if (spawn(world(), Fire, Fire_position1, quatFromEuler({kFireTiltX, 0.f, 0.f}), kEffectLifetime)) play(Robot_fire);
}

void InappDragonFire::ColliderOn() { setCollider(*this, true); }

void InappDragonFire::describe(Describe<InappDragonFire>& d) {
    d.field("Fire", &InappDragonFire::Fire)
        .field("Fire_position1", &InappDragonFire::Fire_position1)
        .field("Robot_fire", &InappDragonFire::Robot_fire)
        .op("Tap", &InappDragonFire::Tap)
        .op("ColliderOn", &InappDragonFire::ColliderOn);
}

// ---- InappShootings ----

void InappShootings::Tap() {
    // Each tap adds its own pair of effects with a 2 s life, so quick taps overlap: tapping every
    // 0.5 s keeps about four pairs alive.
    if (spawn(world(), Fire, Fire_position1, kIdentity, kEffectLifetime) &&
        spawn(world(), Fire, Fire_position2, kIdentity, kEffectLifetime))
        play(Robot_fire);
}

void InappShootings::describe(Describe<InappShootings>& d) {
    d.field("Fire", &InappShootings::Fire)
        .field("Fire_position1", &InappShootings::Fire_position1)
        .field("Fire_position2", &InappShootings::Fire_position2)
        .field("Robot_fire", &InappShootings::Robot_fire)
        .op("Tap", &InappShootings::Tap);
}

}  // namespace rc
