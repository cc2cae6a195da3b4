/*
 * Deactivates the other object of a collision when it is tagged "FreeClimb" and logs a line; other
 * collisions change nothing.
 */
#include "combat/buildings_off.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/services/log.h"

namespace rc {

void BuildingsOff::onCollisionEnter(const Collision& c) {
    GameObject& o = c.gameObject();
    if (!o.compareTag("FreeClimb")) return;
    o.setActive(false);
    world().log().info("Buildings");
}

}  // namespace rc
