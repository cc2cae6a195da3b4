/*
 * Compares the level's enemy total with the shared kill count every frame and, once they match,
 * hides the cage and plays the figure's state.
 */
#include "combat/cage_destroy.h"

#include "combat/combat_common.h"
#include "common/display.h"
#include "flow/new_game_controller.h"

namespace rc {

void CageDestroy::lateUpdate() {
    // The match is exact: with LevelEnemies at 5, a Kill of 5 passes and 4 does not.
    if (NewGameController::LevelEnemies != NewGameController::Kill) return;
    if (setShown(Cage, false)) playState(anim.get(), "mixamo_com2");
}

void CageDestroy::describe(Describe<CageDestroy>& d) {
    d.field("Cage", &CageDestroy::Cage).field("anim", &CageDestroy::anim);
}

}  // namespace rc
