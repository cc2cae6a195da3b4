#include "engine/physics/physics.h"

namespace rc {

void Rigidbody::freezeAll(bool on) {
    freezePositionX = freezePositionY = freezePositionZ = on;
    freezeRotationX = freezeRotationY = freezeRotationZ = on;
}
void Rigidbody::setVelocity(const Vec3& v) { velocity_ = v; }
void Rigidbody::setAngularVelocity(const Vec3& w) { angularVelocity_ = w; }
void Rigidbody::addForce(const Vec3&, ForceMode) {}
void Rigidbody::MovePosition(const Vec3& p) { moveTarget_ = p; hasMoveTarget_ = true; }
void Rigidbody::onEnable() {}
void Rigidbody::onDisable() {}
void Rigidbody::describe(Describe<Rigidbody>&) {}
Rigidbody* Collider::attachedRigidbody() const { return nullptr; }
void Collider::onEnable() {}
void Collider::onDisable() {}
void Collider::describe(Describe<Collider>&) {}

struct Physics::Impl {};
Physics::Physics(World&) : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;
void Physics::step(double) {}
bool Physics::raycast(const Vec3&, const Vec3&, float, RaycastHit&, QueryTriggers) { return false; }
std::vector<Collider*> Physics::overlapSphere(const Vec3&, float, QueryTriggers) { return {}; }
bool Physics::forceContactBegin(Collider&, Collider&) { return false; }
bool Physics::forceContactEnd(Collider&, Collider&) { return false; }
size_t Physics::colliderCount() const { return 0; }
size_t Physics::bodyCount() const { return 0; }
void Physics::add(Collider&) {}
void Physics::remove(Collider&) {}
void Physics::add(Rigidbody&) {}
void Physics::remove(Rigidbody&) {}

}  // namespace rc
