/*
 * Swaps the on-screen buttons when a climb begins or ends; it runs through the static hook on
 * ClimbingAction that installClimbingControls sets.
 */
#include "combat/climbing_controls.h"

#include "common/display.h"
#include "flow/level_manager.h"
#include "kits/character/climbing_action.h"

namespace rc {

void climbingControls(ClimbingAction& c, bool begins) {
    if (begins) {
        // The chain short-circuits: the first setShown that returns false ends the swap and leaves
        // the later buttons as they were.
        if (!setShown(c.MobileControlsOff, false) || !setShown(c.pausebtn, false) || !setShown(c.Firebtn, false))
            return;
        setShown(c.JumpClimb, true);
        return;
    }
    if (!setShown(c.MobileControlsOff, true) || !setShown(c.pausebtn, true) || !setShown(c.JumpClimb, false))
        return;
    // Fire is hidden in every mode when a climb begins but comes back only in mode 2.
    if (LevelManager::levelMode == 2) setShown(c.Firebtn, true);
}

void installClimbingControls() { ClimbingAction::controlsExtension = climbingControls; }

}  // namespace rc
