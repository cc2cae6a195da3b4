// Rigidbody: the settings and pending pushes that the physics step folds into Bullet.
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_values.h"

namespace rc {

using physics_values::finite;
using physics_values::sanitizedMass;

void Rigidbody::freezeAll(bool on) {
    freezePositionX = freezePositionY = freezePositionZ = on;
    freezeRotationX = freezeRotationY = freezeRotationZ = on;
}

void Rigidbody::setVelocity(const Vec3& v) {
    // A refused value leaves the old velocity in place, so a NaN cannot get in here and spread
    // through later additions.
    if (finite(v) && !isKinematic) velocity_ = v;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (finite(w) && !isKinematic) angularVelocity_ = w;
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (isKinematic || !finite(force)) return;
    // Each flag becomes a factor of 1 or 0: with only freezePositionY set, free is (1, 0, 1) and a
    // push of (2, 5, 0) becomes (2, 0, 0).
    const Vec3 free{!freezePositionX, !freezePositionY, !freezePositionZ};
    const float m = sanitizedMass(mass);
    switch (mode) {
        // Calls add up until the step uses the sum: 10 N on 2 kg adds 5 m/s². No time step is
        // applied here.
        case ForceMode::Force: pendingAcceleration_ += force * free / m; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force * free; break;
        // Goes straight into velocity_, so velocity() shows it at once: 10 N·s on 2 kg adds 5 m/s.
        case ForceMode::Impulse: velocity_ += force * free / m; break;
        case ForceMode::VelocityChange: velocity_ += force * free; break;
    }
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!finite(position)) return;
    // A later call before the step replaces the target. The flag is needed because any position,
    // even the origin, is a valid target.
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody::onEnable() { world().physics().add(*this); }
void Rigidbody::onDisable() { world().physics().remove(*this); }

void Rigidbody::describe(Describe<Rigidbody>& d) {
    // Only settings are described; velocities, pending pushes and the move target are left out.
    d.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezePositionX", &Rigidbody::freezePositionX)
        .field("freezePositionY", &Rigidbody::freezePositionY)
        .field("freezePositionZ", &Rigidbody::freezePositionZ)
        .field("freezeRotationX", &Rigidbody::freezeRotationX)
        .field("freezeRotationY", &Rigidbody::freezeRotationY)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ);
}

}  // namespace rc
