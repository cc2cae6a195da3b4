#include "combat/touch_kills.h"

#include "engine/physics/physics.h"
#include "flow/level_manager.h"
#include "kits/character/enemy_ai.h"
#include "kits/rpg/character_status.h"

namespace rc {

void TouchKill::onTriggerEnter(Collider& other) {
    GameObject& enemy = other.gameObject();
    if (!enemy.compareTag("Enemy")) return;
    const int32_t mode = LevelManager::levelMode;
    const bool both = mode == 3 && killsInModeThree();
    // A missing kit component is skipped rather than trusted to be there.
    if (mode == 1 || both)
        if (auto* ai = enemy.getComponent<EnemyAIController>()) ai->setHealth(0);
    if (mode == 2 || both)
        if (auto* status = enemy.getComponent<CharacterStatus>()) status->Death();
}

}  // namespace rc
