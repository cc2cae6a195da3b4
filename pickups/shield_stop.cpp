/*
 * Destroys an object tagged "Goli" when it enters the trigger; others pass.
 */
#include "pickups/shield_stop.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

void Shield_Stop::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Goli")) world().destroy(other.gameObject());
}

}  // namespace rc
