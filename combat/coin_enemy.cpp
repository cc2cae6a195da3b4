/*
 * Adds one to the gameplay kill counter at each trigger entry by a "Player" object.
 */
#include "combat/coin_enemy.h"

#include "combat/combat_common.h"
#include "engine/physics/physics.h"

namespace rc {

void coin_Enemy::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) countKillGameplay();
}

}  // namespace rc
