/*
 * Hooks a game-specific step into CharacterStatus through its static deathExtension and supplies
 * that step, which spawns objects, counts the kill and marks the enemy.
 */
#include "combat/rpg_death.h"

#include "combat/climbing_controls.h"
#include "combat/combat_common.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "kits/rpg/character_status.h"

namespace rc {

void rpgEnemyDeath(CharacterStatus& s) {
    World& w = s.world();
    // An enemy already marked takes this branch too, so the log line also appears on a repeated
    // call.
    if (!s.deathBody || s.enemyDead) {
        w.log().info("This Object didn't assign the Death Body");
        return;
    }
    const Transform& t = s.transform();
    const Vec3 at = t.position();
    spawn(w, s.deathBody, at, t.rotation());
    // The effect starts 1.5 units above the body's position and lives 3 s; the coins start 1 unit
    // above and live 20 s.
    spawn(w, s.DeathParticle, at + Vec3{0, 1.5f, 0}, kIdentity, 3.0);
    spawn(w, s.Coins, at + Vec3{0, 1.f, 0}, quatFromEuler({0, 180, 0}), 20.0);
    countKillBoth();
    s.enemyDead = true;
}

void installCombatKitExtensions() {
    CharacterStatus::deathExtension = rpgEnemyDeath;
    installClimbingControls();
}

}  // namespace rc
