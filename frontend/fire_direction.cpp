/*
 * Turns the object to its marker's rotation on each update and pushes its body forward, searching
 * by tag until a marker is found.
 */
#include "frontend/fire_direction.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

void InappFireDirection::update() {
    if (!Fire_location) Fire_location = world().findWithTag(markerTag_);
    if (!Fire_location) return;
    const Transform& marker = Fire_location->transform();
    transform().setRotation(marker.rotation());
    if (Rigidbody* body = getComponent<Rigidbody>())
        body->addForce(marker.forward() * static_cast<float>(move_speed));
}

}  // namespace rc
