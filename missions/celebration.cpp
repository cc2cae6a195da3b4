/*
 * Shows the Player and car entries picked by the stored CurrentItemInPlay; one number serves both
 * lists, so their order has to match.
 */
#include "missions/celebration.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/store/store.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/stored_keys.h"

namespace rc {

void Celebration::awake() {
    Store& s = world().store();
    setShown(objectAt(Player, keys::CurrentItemInPlay.read(s)), true);
    setShown(objectAt(car, keys::CurrentItemInPlay.read(s)), true);
}

}  // namespace rc
