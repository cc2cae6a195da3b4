/*
 * Sets the indicator and the guns once on awake, then lets trigger contacts drive the indicator
 * alone. The gameplayRules override decides whether level mode or level number is the condition.
 */
#include "combat/lock_on_zones.h"

#include "combat/combat_common.h"
#include "common/display.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "flow/level_manager.h"

namespace rc {

bool oddGraveLevel(int32_t level) { return level >= 41 && level <= 59 && level % 2 == 1; }
bool evenGraveLevel(int32_t level) { return level >= 42 && level <= 60 && level % 2 == 0; }

void LockOnZone::showGuns(bool on) {
    setShown(gun1, on);
    setShown(gun2, on);
}

void LockOnZone::awake() {
    setShown(focusOnTarget, false);
    if (gameplayRules() && gun1 && gun2) showGuns(LevelManager::levelMode != 1);
    // The level number has the last word over the mode: 43 hides the guns, 44 shows them, and 12
    // keeps what was set above.
    const int32_t level = currentLevelNumber(world());
    if (oddGraveLevel(level)) showGuns(false);
    if (evenGraveLevel(level)) showGuns(true);
}

void LockOnZone::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    const bool shows = gameplayRules() ? LevelManager::levelMode == 1 : oddGraveLevel(currentLevelNumber(world()));
    if (shows) setShown(focusOnTarget, true);
}

// The tag is not checked here; an enemy still inside can show the indicator again on its next stay
// call.
void LockOnZone::onTriggerExit(Collider&) { setShown(focusOnTarget, false); }

}  // namespace rc
