/*
 * Records the completion before loading scene 0, using the stored current level.
 */
#include "flow/mission_complete.h"

#include "engine/core/world.h"
#include "flow/level_manager.h"

namespace rc {

void missionComplete::LevelComplete() {
    LevelManager::LevelCompleted(world());
    world().scenes().load(0);
}

}  // namespace rc
