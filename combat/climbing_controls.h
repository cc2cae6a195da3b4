// The game's additions to the kit's climbing action: while the hero climbs, the
// land controls, pause and fire buttons give way to the climb-jump button.
#pragma once

namespace rc {

class ClimbingAction;

void climbingControls(ClimbingAction& climb, bool begins);
void installClimbingControls();

}  // namespace rc
