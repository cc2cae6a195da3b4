/*
 * Watches the health of an enemy controller found at creation and handles its death once. The
 * frame that sees health at or below zero counts the kill, starts the delayed effect and drop, and
 * schedules this object's removal.
 */
#include "combat/destroy_enemy.h"

#include "combat/combat_common.h"
#include "engine/core/world.h"
#include "kits/character/enemy_ai.h"

namespace rc {

void destroy_enemy::awake() { En_control = gameObject().getComponentInParent<EnemyAIController>(); }

void destroy_enemy::lateUpdate() {
    if (check || !En_control || En_control->currentHealth > 0) return;
    // Set first so that later frames, which still see zero health, do not count the kill again.
    check = true;
    countKillBoth();
    startRoutine(deathSequence());
    // The 5 seconds must outlast the 1 second wait in deathSequence, which still reads this
    // object's transform.
    world().destroy(gameObject(), 5.0);
}

Routine destroy_enemy::deathSequence() {
    co_await wait(1.0);
    // The two templates go together: if either is unset, neither the effect nor the coins appear.
    if (!EnemyDeadParticle || !coins) co_return;
    World& w = world();
    const Vec3 at = transform().position();
    GameObject& effect = w.instantiate(*EnemyDeadParticle.root, at + Vec3{0, 1.5f, 0}, quatFromEuler({90, 0, 0}));
    GameObject& drop = w.instantiate(*coins.root, at + Vec3{0, 1.f, 0}, quatFromEuler({0, 180, 0}));
    // The effect goes after 4 seconds, while the coins stay 20 and so outlive the enemy.
    w.destroy(effect, 4.0);
    w.destroy(drop, 20.0);
}

void destroy_enemy::describe(Describe<destroy_enemy>& d) {
    d.field("En_control", &destroy_enemy::En_control)
        .field("EnemyDeadParticle", &destroy_enemy::EnemyDeadParticle)
        .field("check", &destroy_enemy::check)
        .field("coins", &destroy_enemy::coins);
}

}  // namespace rc
