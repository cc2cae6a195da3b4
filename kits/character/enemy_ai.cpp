/*
 * Splits the enemy's work between two clocks that share target_: the fixed step chooses the target
 * and moves through the inherited moveStep, while the frame update runs the cooldown, checks the
 * range and fires. fixedUpdate replaces the inherited one without calling it, so movement input
 * and queued jumps have no effect here.
 */
#include "kits/character/enemy_ai.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

namespace {

float nonNegative(float v) { return v > 0.f ? v : 0.f; }  // NaN counts as 0

}  // namespace

GameObject* EnemyAIController::findTarget() const {
    // The hero's parked body stays active while he rides, so take the nearest "Player".
    const Vec3 here = transform().position();
    const float sight = nonNegative(sightRadius);
    GameObject* best = nullptr;
    // Distances stay squared, so no root is needed. Starting from the squared sight radius shuts
    // out whatever lies farther: with 30 the limit is 900, and a player at offset (18, 0, 24)
    // gives 324 + 576 = 900, just in sight.
    float bestD2 = sight * sight;
    for (GameObject* p : world().findAllWithTag("Player")) {
        if (p == &gameObject()) continue;
        const Vec3 d = p->transform().position() - here;
        const float d2 = glm::dot(d, d);
        if (d2 <= bestD2) {
            best = p;
            bestD2 = d2;
        }
    }
    return best;
}

void EnemyAIController::fixedUpdate() {
    constexpr float dt = static_cast<float>(Time::kFixedStep);
    if (isDead) {
        // Cleared so that target() reports nobody; the zero step below also halts the horizontal
        // motion a dynamic body still has.
        target_ = nullptr;
        if (freeMovement) moveStep(Vec3{0.f}, 0.f, dt);
        return;
    }
    target_ = findTarget();
    if (!freeMovement) return;
    GameObject* t = target_.get();
    if (!t) {
        moveStep(Vec3{0.f}, 0.f, dt);
        return;
    }
    Vec3 to = t->transform().position() - transform().position();
    // Height is dropped so the enemy stays level and measures stopDistance along the ground; the
    // attack range in update does count height.
    to.y = 0.f;
    const float dist = glm::length(to);
    if (dist < 1e-4f) {
        moveStep(Vec3{0.f}, 0.f, dt);
        return;
    }
    // Close in to stopDistance, then stand and face the target.
    moveStep(to / dist, dist > stopDistance ? nonNegative(moveSpeed) : 0.f, dt);
}

void EnemyAIController::update() {
    cooldown_ -= static_cast<float>(world().time().deltaTime);
    if (cooldown_ < 0.f) cooldown_ = 0.f;
    if (isDead) return;
    GameObject* t = target_.get();
    if (!t || !t->activeInHierarchy()) return;
    const Vec3 d = t->transform().position() - transform().position();
    const float reach = nonNegative(attackRadius);
    if (glm::dot(d, d) > reach * reach) return;
    // A little slack so a whole number of frames makes up the interval.
    if (cooldown_ > 1e-4f) return;
    Fire();
    // An interval of 0, below 0 or NaN leaves no cooldown, so a shot is due on each frame in
    // range.
    cooldown_ = nonNegative(fireInterval);
}

void EnemyAIController::Fire() {
    GameObject* t = target_.get();
    GameObject* tpl = bullet.root.get();
    if (!t || !tpl || isDead) return;
    GameObject* from = muzzle ? muzzle.get() : &gameObject();
    GameObject& b = world().instantiate(*tpl, from->transform().position(), from->transform().rotation());
    // Aimed first, since the velocity below is taken from the bullet's own forward direction.
    b.transform().lookAt(t->transform().position());
    if (Rigidbody* body = b.getComponent<Rigidbody>(); body && std::isfinite(bulletSpeed))
        body->setVelocity(b.transform().forward() * bulletSpeed);
    if (bulletLifetime > 0.f && std::isfinite(bulletLifetime)) world().destroy(b, bulletLifetime);
}

void EnemyAIController::describe(Describe<EnemyAIController>& d) {
    d.field("sightRadius", &EnemyAIController::sightRadius)
        .field("attackRadius", &EnemyAIController::attackRadius)
        .field("fireInterval", &EnemyAIController::fireInterval)
        .field("moveSpeed", &EnemyAIController::moveSpeed)
        .field("stopDistance", &EnemyAIController::stopDistance)
        .field("bullet", &EnemyAIController::bullet)
        .field("muzzle", &EnemyAIController::muzzle)
        .field("bulletSpeed", &EnemyAIController::bulletSpeed)
        .field("bulletLifetime", &EnemyAIController::bulletLifetime)
        .op("Fire", &EnemyAIController::Fire);
}

}  // namespace rc
