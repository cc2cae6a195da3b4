#include "missions/celebration.h"

#include "engine/core/world.h"
#include "engine/store/store.h"
#include "common/bounded.h"
#include "common/display.h"

namespace rc {

void Celebration::awake() {
    Store& s = world().store();
    setShown(objectAt(Player, s.getInt("CurrentItemInPlay", 0)), true);
    setShown(objectAt(car, s.getInt("CurrentItemInPlay", 0)), true);
}

}  // namespace rc
