/*
 * Reads the stored score afresh each frame and keeps no copy, so code that changes the balance
 * need not notify this display.
 */
#include "pickups/check_rewrded.h"

#include <string>

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "common/display.h"
#include "common/stored_keys.h"

namespace rc {

void Check_Rewrded::lateUpdate() { setText(Reward_Text, std::to_string(keys::Score.read(world().store()))); }

void Check_Rewrded::describe(Describe<Check_Rewrded>& d) { d.field("Reward_Text", &Check_Rewrded::Reward_Text); }

}  // namespace rc
