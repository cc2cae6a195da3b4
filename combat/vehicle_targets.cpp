/*
 * Turns the first contact with a matching tag into explosion, sound, reveal and removal, in an
 * order the subclass adjusts through revealsFirst().
 */
#include "combat/vehicle_targets.h"

#include "combat/combat_common.h"
#include "common/display.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"

namespace rc {

void VehicleTarget::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    if (hit_ || !(o.compareTag("E_Plane") || o.compareTag("SpecialPower") || o.compareTag("Rocket"))) return;
    // Set before any effect: the object stays in the scene until the end of the frame, so a second
    // bullet in that frame would otherwise spawn a second explosion.
    hit_ = true;
    World& w = world();
    if (!spawn(w, Boom, transform().position() + Vec3{0, 4.5f, 0}, kIdentity, 5.0)) return;
    if (Awaz) Awaz->Play();
    if (revealsFirst()) setShown(Enemies, true);
    w.destroy(gameObject());
    if (!revealsFirst()) setShown(Enemies, true);
}

void TankDestroy::describe(Describe<TankDestroy>& d) {
    d.field("Boom", &VehicleTarget::Boom).field("Awaz", &VehicleTarget::Awaz).field("Enemies", &VehicleTarget::Enemies);
}

void AirCraft_Destroy::describe(Describe<AirCraft_Destroy>& d) {
    d.field("Boom", &VehicleTarget::Boom).field("Enemies", &VehicleTarget::Enemies).field("Awaz", &VehicleTarget::Awaz);
}

}  // namespace rc
