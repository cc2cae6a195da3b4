/*
 * NextLevelOpen hands this component's world to LevelManager::openNextLevel and keeps no state.
 */
#include "flow/level_manager_functions.h"

#include "flow/level_manager.h"

namespace rc {

void LevelManagerFunctions::NextLevelOpen() { LevelManager::openNextLevel(world()); }

}  // namespace rc
