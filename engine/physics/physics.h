// Physics of the world: rigid bodies, colliders, contacts and queries, on Bullet.
//
// A physics step (Physics::step, once per fixed step of the frame):
//   1. colliders and bodies whose settings changed are rebuilt; objects moved by
//      code (static colliders, kinematic bodies, teleported bodies) are synced;
//   2. pending forces, gravity and drag go into the bodies' velocities;
//   3. Bullet runs one substep of exactly `dt`; dynamic bodies write their pose
//      back to their objects;
//   4. the step's touching pairs are gathered as sorted keys and compared with the
//      previous step's, then the contact hooks run (never during the step):
//      trigger enters, trigger stays, trigger exits, collision enters, each list
//      in pair order.
//
// Contact rules:
//   - trigger pair: two colliders, at least one a trigger, overlapping; no rigid
//     body is needed on either side;
//   - collision pair: two solid colliders touching (within 1 cm, or pushed apart
//     by the solver in this step), at least one on a dynamic body;
//   - enter comes on the first step a pair touches, stay on every later step while
//     it still touches (not on the step of its enter), exit on the first step it
//     no longer does; collisions only report their enter;
//   - both objects hear each contact: every enabled component on an active object
//     that defines the hook, told the other collider; a trigger pair where neither
//     object has a component defining a trigger hook is not even tested, so a
//     listener added to an object while its trigger overlaps one hears an enter
//     on the next step;
//   - a collider that is disabled, deactivated or destroyed leaves its contacts
//     silently (no exit), and meets them again with an enter once it is back.
//
// Contacts are found by the step's collision pass, at the poses the step starts
// from (moved objects synced). Everything runs on one thread with a fixed
// substep, so the same inputs give the same results. A body that has rested for
// about 2 s sleeps (costs nothing) until it is pushed, moved by code or loses
// what it rests on.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class World;
class Rigidbody;

/// How addForce applies its vector.
enum class ForceMode {
    Force,           ///< newtons, spread over the next fixed step (mass-dependent)
    Acceleration,    ///< m/s², spread over the next fixed step (ignores mass)
    Impulse,         ///< N·s, at once (mass-dependent)
    VelocityChange,  ///< m/s, at once (ignores mass)
};

/// A simulated body; moves its object. Its shape is made of the enabled solid
/// colliders on the same object; triggers there and colliders on child objects
/// follow the object without adding to that shape. No two colliders of one body
/// (on its object or below) touch each other.
class Rigidbody : public Component {
    RC_COMPONENT(Rigidbody, Component)
    float mass = 1.f;            ///< kg; values below 1e-4 (or not finite) count as 1e-4
    float drag = 0.f;            ///< linear damping per second: v *= max(0, 1 - drag * dt)
    float angularDrag = 0.05f;   ///< the same for the spin
    bool useGravity = true;      ///< gravity is -9.81 on Y
    bool isKinematic = false;    ///< moved only by its object's transform or MovePosition
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    /// Sets all six freeze flags at once.
    void freezeAll(bool on = true);

    /// World-space velocity in m/s (zero on a kinematic body). Non-finite values are refused.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(const Vec3& v);
    /// World-space spin in radians per second.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vec3& w);

    /// Pushes the body (see ForceMode). Ignored on kinematic bodies and for
    /// non-finite vectors; frozen axes take nothing.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Moves the body to `position` (world) at the next physics step. A kinematic
    /// body pushes dynamic ones out of its way; a dynamic body is placed there.
    void MovePosition(const Vec3& position);

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Rigidbody>& d);

private:
    friend class Physics;
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
    Vec3 pendingAcceleration_{0.f};  // Force/Acceleration since the last step, as m/s²
    bool hasMoveTarget_ = false;
    Vec3 moveTarget_{0.f};
    void* slot_ = nullptr;  // the physics entry while registered
};

/// Base of the collider shapes. `enabled` is the component's own flag.
class Collider : public Component {
    RC_COMPONENT(Collider, Component)
    bool isTrigger = false;
    Vec3 center{0.f};  ///< in the object's local space (scaled with it)

    /// The live Rigidbody on this object or the nearest parent with one, or null
    /// (a static collider).
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Collider>& d);

private:
    friend class Physics;
    void* slot_ = nullptr;  // the physics entry while registered
};

/// A box of `size` (full edge lengths) around `center`.
class BoxCollider : public Collider {
    RC_COMPONENT(BoxCollider, Collider)
    Vec3 size{1.f};
    static void describe(Describe<BoxCollider>& d) { d.field("size", &BoxCollider::size); }
};

/// A ball; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
    RC_COMPONENT(SphereCollider, Collider)
    float radius = 0.5f;
    static void describe(Describe<SphereCollider>& d) { d.field("radius", &SphereCollider::radius); }
};

/// A capsule along local axis `direction` (0 = X, 1 = Y, 2 = Z); `height` is the
/// whole length including both caps (never less than 2 * radius). A change of
/// any setting takes effect on the next physics step.
class CapsuleCollider : public Collider {
    RC_COMPONENT(CapsuleCollider, Collider)
    float radius = 0.5f;
    float height = 2.f;
    int32_t direction = 1;  ///< other values count as 1
    static void describe(Describe<CapsuleCollider>& d) {
        d.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }
};

/// What a collision-enter hook is told. Pointers are valid during the call.
struct Collision {
    Collider* collider = nullptr;  ///< the other collider
    Vec3 point{0.f};               ///< a contact point (world)
    Vec3 normal{0.f};              ///< contact normal, pointing from the other collider to this one
    Vec3 relativeVelocity{0.f};    ///< the other's velocity minus this one's
    GameObject& gameObject() const { return collider->gameObject(); }
    Rigidbody* rigidbody() const { return collider->attachedRigidbody(); }
};

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
    Ref<Collider> collider;
};

/// Whether a query sees trigger colliders.
enum class QueryTriggers { Include, Ignore };

class Physics {
public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    static constexpr float kGravityY = -9.81f;

    /// One physics step of `dt` game seconds; its contacts wait for dispatchContacts.
    void step(double dt);
    /// Runs the contact hooks of the last step (enter, stay, exit, collision enter).
    void dispatchContacts();

    // Queries see the colliders as the last step left them (and those enabled since,
    // where they were then). After moving objects by code, call syncTransforms
    // first when a query must see the new places.

    /// The nearest collider hit along the ray from `origin` in `direction` (need
    /// not be unit length) within `maxDistance`. False, `hit` untouched, when
    /// nothing is hit or the ray is degenerate (zero or non-finite).
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Include);
    /// Colliders overlapping the ball, each once, in the order they were enabled.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                         QueryTriggers triggers = QueryTriggers::Include);

    /// Brings the physics world up to the objects' current poses and settings now
    /// rather than at the next step (costs a pass over all colliders).
    void syncTransforms();

    /// From the next step on the pair touches, whatever the geometry says, until
    /// forceContactEnd or until either collider leaves the world. False (nothing
    /// changes) when either collider is not live or both are the same.
    bool forceContactBegin(Collider& a, Collider& b);
    /// From the next step on the pair does not touch: a forced begin is dropped, and
    /// a geometric overlap is ignored until the geometry itself parts them (so the
    /// pair leaves exactly once). False when either collider is not live.
    bool forceContactEnd(Collider& a, Collider& b);

    /// Colliders and bodies currently in the physics world.
    size_t colliderCount() const;
    size_t bodyCount() const;
    /// Pairs of colliders close enough to be tested shape against shape in the last
    /// step (pairs nobody hears are never tested).
    size_t testedPairs() const;

    // ---- used by the components' enable and disable hooks ----
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rc
