/*
 * Steers a projectile by copying the rotation of a tagged object and pushing along its forward
 * direction. The subclass supplies the tag through referenceTag, and the object found is kept
 * until the reference empties.
 */
#include "combat/steered_movers.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

void SteeredMover::tick() {
    if (!reference) {
        const std::string_view tag = referenceTag();
        if (tag.empty()) return;
        reference = world().findWithTag(tag);
        if (!reference) return;
    }
    const Transform& aim = reference->transform();
    // Set before the body is looked up, so a projectile without a Rigidbody still turns but gets
    // no push.
    transform().setRotation(aim.rotation());
    if (Rigidbody* body = getComponent<Rigidbody>())
        body->addForce(aim.forward() * static_cast<float>(move_speed), ForceMode::Force);
}

void IAP_Bulltet_Move::describe(Describe<IAP_Bulltet_Move>& d) {
    d.field("IAP_vehicle_location", &SteeredMover::reference)
        .field("move_speed", &SteeredMover::move_speed)
        .field("Direction_Tag", &IAP_Bulltet_Move::Direction_Tag);
}

}  // namespace rc
