/*
 * Instantiates Enemy on awake with no rotation; an empty template spawns nothing.
 */
#include "missions/enemy_spawn_script.h"

#include "engine/core/world.h"

namespace rc {

void Enemy_Spawn_Script::awake() {
    if (Enemy) world().instantiate(*Enemy.root, transform().position(), kIdentity);
}

}  // namespace rc
