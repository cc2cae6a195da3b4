/*
 * Shows Enemies once the "Player" enters, then destroys or deactivates its own object, as the flag
 * from the subclass constructor says.
 */
#include "missions/enemy_group_trigger.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "common/display.h"

namespace rc {

void EnemyGroupTrigger::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    setShown(Enemies, true);
    if (removeItself_) world().destroy(gameObject());
    else gameObject().setActive(false);
}

}  // namespace rc
