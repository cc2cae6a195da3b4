// Physics on Bullet: the adapter between the components (rigidbody.cpp,
// collider.cpp) and Bullet's world.
//
// Each live collider is one entry. A solid collider on an object with a live
// Rigidbody is a child shape of that body's compound; every other collider
// (static ones, triggers, colliders on child objects) is a stand-alone Bullet
// collision object that follows its object's world pose. Entries carry a serial
// id given when they go live: pair keys and every order come from ids, never
// from addresses, so runs repeat exactly. A collider that goes live again gets a
// new id, which is why its old contacts can be dropped without an exit.
//
// Bullet's own gravity and damping are off: gravity, forces and drag are folded
// into the velocities before each substep, so a continuous force is exactly "per
// step" and frozen axes can mask it. Resting bodies fall asleep as in Bullet and
// cost nothing; code that pushes or moves a body, or takes away what it rests on,
// wakes it.
#include "engine/physics/physics.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/physics/physics_values.h"
#include "engine/services/log.h"

namespace rc {
namespace {

using physics_values::finite;
using physics_values::kMinMass;
using physics_values::sanitizedMass;

constexpr float kContactSlop = 0.01f;  // solid colliders within 1 cm touch
constexpr float kMinExtent = 1e-3f;    // smallest half size or radius of a shape
constexpr float kBoxMargin = 0.04f;
constexpr float kFarRay = 1e6f;  // an infinite ray is cut here
constexpr uint32_t kTriggerHooks = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit;

// Broadphase groups: solid statics never pair with each other.
// Triggers on objects without a trigger hook never pair with each other either (a
// swarm of projectiles would otherwise fill the pair cache with pairs nobody hears).
enum Group : int { kDynamicGroup = 1, kTriggerGroup = 2, kStaticGroup = 4, kQueryGroup = 8, kSilentGroup = 16 };
constexpr int kTriggers = kTriggerGroup | kSilentGroup;
constexpr int kAllGroups = kDynamicGroup | kTriggers | kStaticGroup | kQueryGroup;
constexpr int kStaticMask = kDynamicGroup | kTriggers | kQueryGroup;

btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 vec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
Quat quat(const btQuaternion& q) { return {float(q.w()), float(q.x()), float(q.y()), float(q.z())}; }

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

struct Pose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    bool operator==(const Pose&) const = default;
};

Pose poseOf(const GameObject& o) { return {o.transform().position(), o.transform().rotation()}; }

btTransform toBt(const Pose& p, const Vec3& offset = Vec3{0.f}) {
    return btTransform(bt(p.rotation), bt(p.position + p.rotation * offset));
}

enum class ShapeKind { Box, Sphere, Capsule };

// Everything a collider's Bullet shape is made from; a change means a rebuild.
struct ShapeKey {
    ShapeKind kind = ShapeKind::Box;
    Vec3 dims{0.f};  // box: size; sphere: radius; capsule: radius, height, axis
    Vec3 center{0.f};
    Vec3 scale{1.f};
    bool trigger = false;
    bool bad = false;       // some setting was not finite and counts as 0
    bool badScale = false;  // the same for the scale
    bool operator==(const ShapeKey&) const = default;
    // The collider's own part (the scale comes with the object's pose).
    bool sameSettings(const ShapeKey& o) const {
        return kind == o.kind && dims == o.dims && center == o.center && trigger == o.trigger && bad == o.bad;
    }
};

Vec3 finiteOrZero(const Vec3& v, bool& bad) {
    Vec3 out = v;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(out[i])) {
            out[i] = 0.f;
            bad = true;
        }
    return out;
}

ShapeKey settingsOf(const Collider& c, ShapeKind kind) {
    ShapeKey k;
    k.kind = kind;
    switch (kind) {
        case ShapeKind::Box: k.dims = static_cast<const BoxCollider&>(c).size; break;
        case ShapeKind::Sphere: k.dims = Vec3{static_cast<const SphereCollider&>(c).radius, 0.f, 0.f}; break;
        case ShapeKind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            const int axis = cap.direction >= 0 && cap.direction <= 2 ? cap.direction : 1;
            k.dims = Vec3{cap.radius, cap.height, float(axis)};
            break;
        }
    }
    // Not-a-number settings would never compare equal and rebuild every step.
    k.dims = finiteOrZero(k.dims, k.bad);
    k.center = finiteOrZero(c.center, k.bad);
    k.trigger = c.isTrigger;
    return k;
}

ShapeKey keyOf(const Collider& c, ShapeKind kind) {
    ShapeKey k = settingsOf(c, kind);
    k.scale = finiteOrZero(c.gameObject().transform().lossyScale(), k.badScale);
    return k;
}

float extent(float v) { return std::max(std::fabs(v), kMinExtent); }

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& k) {
    const Vec3& s = k.scale;
    switch (k.kind) {
        case ShapeKind::Box: {
            const btVector3 half(extent(k.dims.x * s.x * 0.5f), extent(k.dims.y * s.y * 0.5f),
                                 extent(k.dims.z * s.z * 0.5f));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box; thin boxes need a thinner one.
            box->setMargin(std::min<btScalar>(kBoxMargin, half[half.minAxis()] * 0.5f));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(extent(k.dims.x * std::max(maxAbs(s.x, s.y), std::fabs(s.z))));
        case ShapeKind::Capsule: {
            const int axis = int(k.dims.z);
            const float across = axis == 0 ? maxAbs(s.y, s.z) : axis == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y);
            const float radius = extent(k.dims.x * across);
            const float length = std::fabs(k.dims.y * s[axis]);
            const float cylinder = std::max(length - 2 * radius, 0.f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    return nullptr;
}

float dragFactor(float drag, double dt) {
    if (!std::isfinite(drag) || drag <= 0) return 1.f;
    return float(std::max(0.0, 1.0 - drag * dt));
}

}  // namespace

// ---- entries ----

struct Physics::Impl {
    struct BodySlot;
    struct Tracked;

    // What a Bullet collision object's user pointer names.
    struct Entry {
        bool isBody = false;
        const GameObject* gameObject = nullptr;  // the component's
        Tracked* tracked = nullptr;          // its object's
    };

    // A slot lives exactly while its component is live: the disable hook removes it
    // before any free, so the plain pointer never dangles while it is used; the
    // checked one serves the teardown of the whole world, which frees without
    // disabling.
    struct ColliderSlot : Entry {
        Collider* collider = nullptr;
        Ref<Collider> ref;
        uint64_t id = 0;
        ShapeKind kind = ShapeKind::Box;
        ShapeKey key;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;  // stand-alone only
        BodySlot* body = nullptr;                   // a child of this body's compound
        uint64_t owner = 0;                         // id of the body it belongs to (here or above), 0 if none
        Pose pose;                                  // stand-alone: the object pose last synced
        Vec3 offset{0.f};                           // the scaled centre
        bool silent = false;                        // a trigger placed as nobody's (kSilentGroup)
        bool dynamic() const { return body && !body->kinematic; }
    };

    struct BodySlot : Entry {
        Rigidbody* rigidbody = nullptr;
        Ref<Rigidbody> ref;
        uint64_t id = 0;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rb;
        std::vector<ColliderSlot*> parts;  // compound child order, by id
        bool kinematic = false;
        float mass = 1.f;
        Pose pose;               // the object pose last synced or written back
        Vec3 stepVelocity{0.f};  // entering the last step: a collision's impact speed
        Vec3 written{0.f}, writtenSpin{0.f};  // velocities last written back (code changed them if they differ)
        bool idle = false;                    // asleep through this step
        bool moved = false;                   // its object moved since the last sync
        int freeze = -1;                      // the freeze flags Bullet has (-1: not given yet)
    };

    // The slots on one object, told when the object's pose changes: the sync looks
    // at what moved, not at everything.
    struct Tracked final : TransformWatch {
        Impl* impl = nullptr;
        GameObject* object = nullptr;
        Ref<GameObject> ref;  // the world's teardown frees objects without disabling
        std::vector<ColliderSlot*> colliders;
        BodySlot* body = nullptr;
        bool queued = false;
        void poseChanged() override {
            if (queued) return;
            queued = true;
            impl->moved.push_back(this);
        }
        // Whether a component on the object has a trigger hook (disabled ones count:
        // they may be switched on before the contact is told). Asked for every
        // trigger pair on every step, so kept, and looked at again once the list of
        // components changed: any change moves its length or its last entry.
        bool listens() {
            const auto& all = object->components();
            const HandleTable::Id last = all.empty() ? HandleTable::Id{} : all.back()->handleId();
            if (all.size() != seenCount || !(last == seenLast)) {
                seenCount = all.size();
                seenLast = last;
                heard = std::any_of(all.begin(), all.end(), [](const auto& c) { return c->type().hooks & kTriggerHooks; });
            }
            return heard;
        }

    private:
        size_t seenCount = SIZE_MAX;
        HandleTable::Id seenLast;
        bool heard = false;
    };
    // A trigger that gained or lost its listeners goes to the other group.
    static bool regroup(const ColliderSlot& s) { return s.object && s.key.trigger && s.silent == s.tracked->listens(); }

    // A touching pair, ids ordered (a < b).
    struct Pair {
        uint64_t a = 0, b = 0;
        bool trigger = false;
        Ref<Collider> ca, cb;
        float distance = 0.f;
        Vec3 point{0.f};
        Vec3 normal{0.f};  // from b towards a
        bool sameKey(const Pair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
        bool before(const Pair& o) const {
            if (a != o.a) return a < o.a;
            if (b != o.b) return b < o.b;
            return trigger < o.trigger;
        }
    };

    struct Forced {
        uint64_t a = 0, b = 0;
        bool apart = false;  // held apart (else held together)
    };

    enum class EventKind { Enter, Stay, Exit, Collision };
    struct Event {
        Ref<Collider> a, b;
        uint64_t ida = 0, idb = 0;
        Vec3 point{0.f};
        Vec3 normal{0.f};
    };

    explicit Impl(World& w) : world(w) {
        dispatcher.setNearCallback(&Impl::nearCallback);
        dynamics.setGravity(btVector3(0, 0, 0));
        // Only active objects get their bounds refreshed each step; moved statics are refreshed by sync.
        dynamics.setForceUpdateAllAabbs(false);
    }
    ~Impl();

    World& world;
    btDefaultCollisionConfiguration config;
    // Counts the pairs that reach the shape tests.
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        size_t tested = 0;
    } dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // A proxy that pairs with nothing (a body without a solid part) keeps the bounds
    // it was parked at: moved each step, a swarm of projectiles would search the
    // bounds tree for each other on every step only to pair with nobody.
    struct DynamicsWorld : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override {
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                btCollisionObject* o = m_collisionObjects[i];
                if ((getForceUpdateAllAabbs() || o->isActive()) && pairs(*o)) updateSingleAabb(o);
            }
        }
    } dynamics{&dispatcher, &broadphase, &solver, &config};
    static bool pairs(const btCollisionObject& o) {
        return o.getBroadphaseHandle() && o.getBroadphaseHandle()->m_collisionFilterMask != 0;
    }

    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // by id
    std::vector<std::unique_ptr<BodySlot>> bodies;         // by id
    std::unordered_map<const GameObject*, std::unique_ptr<Tracked>> tracked;
    std::vector<Tracked*> moved;        // objects moved since the last sync
    std::vector<ColliderSlot*> changed;  // the sync's work list (kept for its capacity)
    uint64_t nextId = 1;
    uint64_t seenMoves = 0;  // the world's hierarchy moves that `owner` reflects
    std::vector<Pair> previous;  // last step's touching pairs, sorted
    std::vector<Pair> current;   // this step's, until dispatched
    bool undispatched = false;
    std::vector<Forced> forced;

    static ColliderSlot* slotOf(const Collider& c) { return static_cast<ColliderSlot*>(c.slot_); }
    static BodySlot* slotOf(const Rigidbody& r) { return static_cast<BodySlot*>(r.slot_); }
    static bool live(const Ref<Collider>& ref, uint64_t id) {
        const Collider* c = ref.get();
        return c && c->slot_ && slotOf(*c)->id == id;
    }

    BodySlot* bodyOn(const GameObject& o) const {
        for (auto& comp : o.components())
            if (auto* r = dynamic_cast<Rigidbody*>(comp.get()); r && r->slot_) return slotOf(*r);
        return nullptr;
    }
    uint64_t ownerOf(const GameObject& o) const {
        for (const GameObject* g = &o; g; g = g->parent())
            if (const BodySlot* b = bodyOn(*g)) return b->id;
        return 0;
    }
    // A body came or went: the colliders on its object and below belong elsewhere now.
    void reassignOwners(const GameObject& root) {
        for (Collider* c : root.getComponentsInChildren<Collider>(true))
            if (c->slot_) slotOf(*c)->owner = ownerOf(c->gameObject());
    }

    // Every object with a slot on it is watched; the watch reads its pose at once
    // (so the next change is told). The slot learns its object and its watch.
    Tracked& track(Entry& e, GameObject& o) {
        e.gameObject = &o;
        auto& t = tracked[&o];
        if (!t) {
            t = std::make_unique<Tracked>();
            t->impl = this;
            t->object = &o;
            t->ref = &o;
            o.transform().setWatch(t.get());
        }
        e.tracked = t.get();
        return *t;
    }
    void untrack(Tracked& t) {
        if (!t.colliders.empty() || t.body) return;
        if (t.queued) std::erase(moved, &t);
        t.object->transform().setWatch(nullptr);
        tracked.erase(t.object);
    }
    void syncPose(ColliderSlot& s);
    void syncPose(BodySlot& b);
    void place(ColliderSlot& s);
    void unplace(ColliderSlot& s);
    void rebuildBody(BodySlot& b);
    static btVector3 inertiaOf(const BodySlot& b, btScalar mass);
    void sync(bool stepping, double dt);
    void gather(std::vector<Pair>& out);
    bool force(const Collider& a, const Collider& b, bool apart);
    void applyForced(std::vector<Pair>& pairs);
    void dispatch(std::vector<Pair>& current);
    void tell(Collider& self, Collider& other, EventKind kind, const Event& e, bool selfIsA);
    ColliderSlot* resolve(const btCollisionObject* o, int index) const;
    void dropPairsOf(uint64_t id);
    void wakeAround(const btCollisionObject& o);

    static const GameObject& objectOf(const Entry& e) { return *e.gameObject; }
    static uint64_t ownerOf(const Entry& e) {
        return e.isBody ? static_cast<const BodySlot&>(e).id : static_cast<const ColliderSlot&>(e).owner;
    }
    // Colliders of one body, or one on an object and one below it (a character's
    // capsule and its own hit zone), never touch: nobody hears that pair.
    static bool selfPair(const Entry& a, const Entry& b) {
        const uint64_t oa = ownerOf(a);
        if (oa && oa == ownerOf(b)) return true;
        const GameObject& ga = objectOf(a);
        const GameObject& gb = objectOf(b);
        return &ga == &gb || ga.isChildOf(gb) || gb.isChildOf(ga);
    }
    static bool isTrigger(const Entry& e) {
        return !e.isBody && static_cast<const ColliderSlot&>(e).key.trigger;
    }
    // Trigger contacts reach only the trigger hooks of the components on either
    // collider's own object.
    static bool unheard(const Entry& a, const Entry& b) {
        return (isTrigger(a) || isTrigger(b)) && !a.tracked->listens() && !b.tracked->listens();
    }
    // Runs for every pair whose bounds overlap, before the narrow phase: the one
    // place that keeps pairs nobody hears (self pairs, trigger pairs without a
    // listener: most of a crowded step) from costing a shape test.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const auto* a = static_cast<const Entry*>(oa->getUserPointer());
        const auto* b = static_cast<const Entry*>(ob->getUserPointer());
        if (a && b && (selfPair(*a, *b) || unheard(*a, *b))) {
            if (pair.m_algorithm) {  // it touched before it went unheard: forget those points
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
            }
            return;
        }
        if (d.needsCollision(oa, ob)) ++static_cast<Dispatcher&>(d).tested;
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }
};

Physics::Impl::~Impl() {
    for (auto& [object, t] : tracked)
        if (GameObject* o = t->ref.get()) o->transform().setWatch(nullptr);
    for (auto& s : colliders) {
        if (s->object) dynamics.removeCollisionObject(s->object.get());
        if (Collider* c = s->ref.get()) c->slot_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->rb) dynamics.removeRigidBody(b->rb.get());
        if (Rigidbody* r = b->ref.get()) r->slot_ = nullptr;
    }
}

void Physics::Impl::place(ColliderSlot& s) {
    Collider& c = *s.collider;
    s.key = keyOf(c, s.kind);
    if (s.key.bad || s.key.badScale)
        world.log().warning("Collider on '" + c.gameObject().name() +
                            "': a size, centre or scale is not a finite number and counts as 0; set a real value");
    s.shape = makeShape(s.key);
    s.offset = s.key.center * s.key.scale;
    BodySlot* body = s.key.trigger ? nullptr : bodyOn(c.gameObject());
    s.owner = body ? body->id : ownerOf(c.gameObject());
    if (body) {
        s.body = body;
        auto at = std::lower_bound(body->parts.begin(), body->parts.end(), s.id,
                                   [](const ColliderSlot* p, uint64_t id) { return p->id < id; });
        body->parts.insert(at, &s);
        rebuildBody(*body);
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(static_cast<Entry*>(&s));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s.key.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    const Pose p = poseOf(c.gameObject());
    s.pose = p;
    if (finite(p.position) && finite(p.rotation)) s.object->setWorldTransform(toBt(p, s.offset));
    if (s.key.trigger) {
        s.silent = !s.tracked->listens();
        if (s.silent) dynamics.addCollisionObject(s.object.get(), kSilentGroup, kAllGroups & ~kSilentGroup);
        else dynamics.addCollisionObject(s.object.get(), kTriggerGroup, kAllGroups);
    } else {
        dynamics.addCollisionObject(s.object.get(), kStaticGroup, kStaticMask);
        // Asleep, a static solid costs nothing until something active comes near.
        s.object->setActivationState(ISLAND_SLEEPING);
    }
}

// Wakes the bodies near `o`: something they may rest on moves or goes.
void Physics::Impl::wakeAround(const btCollisionObject& o) {
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getInternalType() == btCollisionObject::CO_RIGID_BODY) other->activate(true);
            return true;
        }
    } wake;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 slack(kContactSlop, kContactSlop, kContactSlop);
    broadphase.aabbTest(lo - slack, hi + slack, wake);
}

void Physics::Impl::unplace(ColliderSlot& s) {
    if (BodySlot* body = s.body) {
        std::erase(body->parts, &s);
        s.body = nullptr;
        rebuildBody(*body);  // before the shape goes: the compound points at it
    }
    if (s.object) {
        if (!s.key.trigger) wakeAround(*s.object);
        dynamics.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    s.shape.reset();
}

btVector3 Physics::Impl::inertiaOf(const BodySlot& b, btScalar mass) {
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // without a shape: a ball of 0.5 m
    if (!b.parts.empty()) b.compound->calculateLocalInertia(mass, inertia);
    return inertia;
}

void Physics::Impl::rebuildBody(BodySlot& b) {
    Rigidbody& r = *b.rigidbody;
    if (b.rb) {
        wakeAround(*b.rb);
        dynamics.removeRigidBody(b.rb.get());
    }
    b.rb.reset();
    b.compound = std::make_unique<btCompoundShape>(true, int(b.parts.size()));
    for (ColliderSlot* part : b.parts)
        b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(part->offset)), part->shape.get());
    b.kinematic = r.isKinematic;
    b.mass = sanitizedMass(r.mass);
    const btScalar mass = b.kinematic ? 0 : b.mass;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(),
                                                  b.kinematic ? btVector3(0, 0, 0) : inertiaOf(b, mass));
    info.m_friction = 0.6f;
    b.rb = std::make_unique<btRigidBody>(info);
    b.freeze = -1;
    b.rb->setUserPointer(static_cast<Entry*>(&b));
    if (b.kinematic) b.rb->setActivationState(DISABLE_DEACTIVATION);  // it wakes what it touches
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b.kinematic)
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.pose = poseOf(r.gameObject());
    if (finite(b.pose.position) && finite(b.pose.rotation)) {
        b.rb->setWorldTransform(toBt(b.pose));
        b.rb->setInterpolationWorldTransform(toBt(b.pose));
    }
    if (!b.kinematic) {
        b.rb->setLinearVelocity(bt(r.velocity_));
        b.rb->setAngularVelocity(bt(r.angularVelocity_));
    }
    b.written = r.velocity_;
    b.writtenSpin = r.angularVelocity_;
    // A body without a solid part (a projectile whose collider is a trigger) touches
    // nothing itself: it stays out of every pair.
    if (b.kinematic) dynamics.addRigidBody(b.rb.get(), kStaticGroup, b.parts.empty() ? 0 : kStaticMask);
    else dynamics.addRigidBody(b.rb.get(), kDynamicGroup, b.parts.empty() ? 0 : kAllGroups);
    if (b.parts.empty()) {  // parked far off, each at its own place, where no search reaches
        const btVector3 park(1e7f + 4.f * btScalar(b.id % 1000000), 1e7f, 1e7f);
        broadphase.setAabb(b.rb->getBroadphaseHandle(), park, park, &dispatcher);
    }
}

// The settings passes read one slot and its component each, scattered over the
// heap: asking for them a few entries ahead hides most of the wait for memory.
template <class Slot, class Member>
void prefetch(const std::vector<std::unique_ptr<Slot>>& slots, size_t i, Member member) {
    constexpr size_t kAhead = 8;
    if (i + 2 * kAhead < slots.size()) __builtin_prefetch(slots[i + 2 * kAhead].get());
    if (i + kAhead < slots.size()) __builtin_prefetch(member(*slots[i + kAhead]));
}

void Physics::Impl::syncPose(ColliderSlot& s) {
    if (!s.object) return;
    if (!s.key.trigger && s.object->getActivationState() == ACTIVE_TAG)
        s.object->setActivationState(ISLAND_SLEEPING);  // a kinematic touch woke it
    const Pose p = poseOf(s.collider->gameObject());
    if (p == s.pose || !finite(p.position) || !finite(p.rotation)) return;
    s.pose = p;
    if (!s.key.trigger) wakeAround(*s.object);  // what rested on it where it was
    s.object->setWorldTransform(toBt(p, s.offset));
    dynamics.updateSingleAabb(s.object.get());
    if (!s.key.trigger) wakeAround(*s.object);  // and what it lands on
}

void Physics::Impl::syncPose(BodySlot& b) {
    const Pose p = poseOf(b.rigidbody->gameObject());
    if (p == b.pose || !finite(p.position) || !finite(p.rotation)) return;
    b.pose = p;
    const btTransform t = toBt(p);
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    if (pairs(*b.rb)) dynamics.updateSingleAabb(b.rb.get());
    b.rb->activate(true);
}

// Brings Bullet up to date with the components: rebuilt shapes, moved objects,
// body settings; when stepping, also folds forces, gravity and drag into the
// velocities. Poses are read only for the objects that moved; the settings are
// plain fields, so each collider's and body's are compared (nothing else of them
// is touched).
void Physics::Impl::sync(bool stepping, double dt) {
    if (world.hierarchyMoves() != seenMoves) {
        // An object went to another parent: its colliders may now belong to another body.
        seenMoves = world.hierarchyMoves();
        for (auto& s : colliders) s->owner = s->body ? s->body->id : ownerOf(s->collider->gameObject());
    }
    changed.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        prefetch(colliders, i, [](const ColliderSlot& s) { return s.collider; });
        ColliderSlot& s = *colliders[i];
        if (!settingsOf(*s.collider, s.kind).sameSettings(s.key) || regroup(s)) changed.push_back(&s);
    }
    const bool someMoved = !moved.empty();
    for (Tracked* t : moved) {
        t->queued = false;
        changed.insert(changed.end(), t->colliders.begin(), t->colliders.end());
        if (t->body) t->body->moved = true;
    }
    moved.clear();
    if (someMoved) {  // in id order, each once, as a pass over them all would meet them
        std::sort(changed.begin(), changed.end(), [](auto* x, auto* y) { return x->id < y->id; });
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    }
    for (ColliderSlot* s : changed) {
        if (keyOf(*s->collider, s->kind) != s->key || regroup(*s)) {
            unplace(*s);
            place(*s);
        } else {
            syncPose(*s);
        }
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        prefetch(bodies, i, [](const BodySlot& b) { return b.rigidbody; });
        BodySlot& b = *bodies[i];
        Rigidbody* r = b.rigidbody;
        if (r->isKinematic != b.kinematic) rebuildBody(b);
        const float mass = sanitizedMass(r->mass);
        if (!b.kinematic && mass != b.mass) {
            b.mass = mass;
            b.rb->setMassProps(mass, inertiaOf(b, mass));
            b.rb->updateInertiaTensor();
        }
        if (stepping && r->hasMoveTarget_) {
            r->hasMoveTarget_ = false;
            if (finite(r->moveTarget_)) r->transform().setPosition(r->moveTarget_);
            b.moved = true;
        }
        if (b.moved) {
            b.moved = false;
            syncPose(b);
        }
        const int freeze = r->freezePositionX | r->freezePositionY << 1 | r->freezePositionZ << 2 |
                           r->freezeRotationX << 3 | r->freezeRotationY << 4 | r->freezeRotationZ << 5;
        if (freeze != b.freeze) {
            b.freeze = freeze;
            b.rb->setLinearFactor(btVector3(!r->freezePositionX, !r->freezePositionY, !r->freezePositionZ));
            b.rb->setAngularFactor(btVector3(!r->freezeRotationX, !r->freezeRotationY, !r->freezeRotationZ));
        }
        if (b.kinematic) {
            r->velocity_ = r->angularVelocity_ = r->pendingAcceleration_ = Vec3{0.f};
            continue;
        }
        if (!stepping) continue;
        const bool pushed = r->pendingAcceleration_ != Vec3{0.f} || r->velocity_ != b.written ||
                            r->angularVelocity_ != b.writtenSpin;
        b.idle = b.rb->getActivationState() == ISLAND_SLEEPING && !pushed;
        if (b.idle) {
            b.stepVelocity = Vec3{0.f};
            continue;
        }
        if (b.rb->getActivationState() == ISLAND_SLEEPING) b.rb->activate(true);  // (activating resets its rest clock)
        Vec3 v = r->velocity_ + r->pendingAcceleration_ * float(dt);
        if (r->useGravity) v.y += Physics::kGravityY * float(dt);
        r->pendingAcceleration_ = Vec3{0.f};
        v = v * vec(b.rb->getLinearFactor()) * dragFactor(r->drag, dt);
        const Vec3 w = r->angularVelocity_ * vec(b.rb->getAngularFactor()) * dragFactor(r->angularDrag, dt);
        b.rb->setLinearVelocity(bt(v));
        b.rb->setAngularVelocity(bt(w));
        b.stepVelocity = v;
    }
}

Physics::Impl::ColliderSlot* Physics::Impl::resolve(const btCollisionObject* o, int index) const {
    auto* e = static_cast<Entry*>(o->getUserPointer());
    if (!e) return nullptr;
    if (!e->isBody) return static_cast<ColliderSlot*>(e);
    auto* b = static_cast<BodySlot*>(e);
    if (b->parts.empty()) return nullptr;
    return b->parts[index >= 0 && size_t(index) < b->parts.size() ? size_t(index) : 0];
}

void Physics::Impl::gather(std::vector<Pair>& out) {
    out.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderSlot* sa = resolve(m->getBody0(), pt.m_index0);
            ColliderSlot* sb = resolve(m->getBody1(), pt.m_index1);
            if (!sa || !sb || sa == sb || (sa->owner && sa->owner == sb->owner)) continue;
            const bool trigger = sa->key.trigger || sb->key.trigger;
            const float d = float(pt.getDistance());
            // A solid pair the solver pushed apart touched, even if it stopped short.
            if (trigger ? d > 0.f : d > kContactSlop && pt.getAppliedImpulse() <= 0) continue;
            if (!trigger && !sa->dynamic() && !sb->dynamic()) continue;
            Pair p{sa->id, sb->id, trigger, sa->ref, sb->ref, d, vec(pt.getPositionWorldOnB()),
                   vec(pt.m_normalWorldOnB)};
            if (p.a > p.b) {
                std::swap(p.a, p.b);
                std::swap(p.ca, p.cb);
                p.normal = -p.normal;
            }
            out.push_back(p);
        }
    }
    // The deepest point stands for the pair.
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) {
        return x.before(y) || (x.sameKey(y) && x.distance < y.distance);
    });
    out.erase(std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.sameKey(y); }),
              out.end());
}

void Physics::Impl::applyForced(std::vector<Pair>& pairs) {
    if (forced.empty()) return;
    auto find = [&pairs](uint64_t a, uint64_t b) {
        return std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.a == a && p.b == b; });
    };
    auto slotById = [this](uint64_t id) -> ColliderSlot* {
        auto it = std::lower_bound(colliders.begin(), colliders.end(), id,
                                   [](const auto& s, uint64_t v) { return s->id < v; });
        return it != colliders.end() && (*it)->id == id ? it->get() : nullptr;
    };
    bool added = false;
    for (auto it = forced.begin(); it != forced.end();) {
        auto at = find(it->a, it->b);
        if (it->apart) {
            if (at == pairs.end()) {
                it = forced.erase(it);  // the geometry has parted them too
                continue;
            }
            pairs.erase(at);
        } else if (at == pairs.end()) {
            ColliderSlot* sa = slotById(it->a);
            ColliderSlot* sb = slotById(it->b);
            if (sa && sb) {
                const Vec3 pa = sa->collider->transform().position();
                const Vec3 pb = sb->collider->transform().position();
                const Vec3 d = pa - pb;
                const float len = glm::length(d);
                const Vec3 normal = len > 0 ? d / len : Vec3{0.f, 1.f, 0.f};
                pairs.push_back({it->a, it->b, sa->key.trigger || sb->key.trigger, sa->ref, sb->ref, 0.f,
                                 (pa + pb) * 0.5f, normal});
                added = true;
            }
        }
        ++it;
    }
    if (added) std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.before(y); });
}

bool Physics::Impl::force(const Collider& a, const Collider& b, bool apart) {
    if (&a == &b || !a.slot_ || !b.slot_) return false;
    uint64_t ia = slotOf(a)->id, ib = slotOf(b)->id;
    if (ia > ib) std::swap(ia, ib);
    std::erase_if(forced, [&](const Forced& f) { return f.a == ia && f.b == ib; });
    forced.push_back({ia, ib, apart});
    return true;
}

void Physics::Impl::dropPairsOf(uint64_t id) {
    std::erase_if(previous, [id](const Pair& p) { return p.a == id || p.b == id; });
    std::erase_if(forced, [id](const Forced& f) { return f.a == id || f.b == id; });
}

void Physics::Impl::dispatch(std::vector<Pair>& current) {
    std::vector<Event> lists[4];
    auto event = [](const Pair& p) { return Event{p.ca, p.cb, p.a, p.b, p.point, p.normal}; };
    size_t i = 0, j = 0;
    while (i < current.size() || j < previous.size()) {
        if (j == previous.size() || (i < current.size() && current[i].before(previous[j]))) {
            const Pair& p = current[i++];
            lists[int(p.trigger ? EventKind::Enter : EventKind::Collision)].push_back(event(p));
        } else if (i == current.size() || previous[j].before(current[i])) {
            const Pair& p = previous[j++];
            if (p.trigger) lists[int(EventKind::Exit)].push_back(event(p));
        } else {
            const Pair& p = current[i++];
            ++j;
            if (p.trigger) lists[int(EventKind::Stay)].push_back(event(p));
        }
    }
    previous.swap(current);
    for (int k = 0; k < 4; ++k) {
        for (const Event& e : lists[k]) {
            if (!live(e.a, e.ida) || !live(e.b, e.idb)) continue;
            tell(*e.a, *e.b, EventKind(k), e, true);
            if (!live(e.a, e.ida) || !live(e.b, e.idb)) continue;
            tell(*e.b, *e.a, EventKind(k), e, false);
        }
    }
}

void Physics::Impl::tell(Collider& self, Collider& other, EventKind kind, const Event& e, bool selfIsA) {
    GameObject& o = self.gameObject();
    if (!o.activeInHierarchy()) return;
    static constexpr uint32_t bits[4] = {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit, kHookCollisionEnter};
    const uint32_t bit = bits[int(kind)];
    // Hooks may add components: walk a copy.
    std::vector<Component*> targets;
    for (auto& c : o.components())
        if (c->type().hooks & bit) targets.push_back(c.get());
    if (targets.empty()) return;
    Collision collision;
    if (kind == EventKind::Collision) {
        collision.collider = &other;
        collision.point = e.point;
        collision.normal = selfIsA ? e.normal : -e.normal;
        auto velocity = [](const Collider& c) {
            const BodySlot* b = slotOf(c)->body;
            return b && !b->kinematic ? b->stepVelocity : Vec3{0.f};
        };
        collision.relativeVelocity = velocity(other) - velocity(self);
    }
    for (Component* c : targets) {
        if (!c->isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::Enter: c->onTriggerEnter(other); break;
            case EventKind::Stay: c->onTriggerStay(other); break;
            case EventKind::Exit: c->onTriggerExit(other); break;
            case EventKind::Collision: c->onCollisionEnter(collision); break;
        }
    }
}

// ---- Physics ----

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {}
Physics::~Physics() = default;

void Physics::step(double dt) {
    Impl& m = *impl_;
    m.sync(true, dt);
    m.dispatcher.tested = 0;
    m.dynamics.stepSimulation(btScalar(dt), 0);
    for (auto& owned : m.bodies) {
        Impl::BodySlot& b = *owned;
        Rigidbody* r = b.rigidbody;
        if (b.kinematic || b.idle) continue;
        const btTransform& t = b.rb->getWorldTransform();
        r->transform().setPosition(vec(t.getOrigin()));
        r->transform().setRotation(quat(t.getRotation()));
        b.pose = poseOf(r->gameObject());
        r->velocity_ = b.written = vec(b.rb->getLinearVelocity());
        r->angularVelocity_ = b.writtenSpin = vec(b.rb->getAngularVelocity());
    }
    m.gather(m.current);
    m.applyForced(m.current);
    m.undispatched = true;
}

void Physics::dispatchContacts() {
    if (!impl_->undispatched) return;  // each step's contacts are heard once
    impl_->undispatched = false;
    impl_->dispatch(impl_->current);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      QueryTriggers triggers) {
    const float len = glm::length(direction);
    if (!finite(origin) || !std::isfinite(len) || len <= 0 || std::isnan(maxDistance) || maxDistance <= 0)
        return false;
    const float reach = std::min(maxDistance, kFarRay);
    const Vec3 to = origin + direction / len * reach;

    struct Nearest : btCollisionWorld::ClosestRayResultCallback {
        Nearest(const btVector3& a, const btVector3& b, bool skip)
            : ClosestRayResultCallback(a, b), skipTriggers(skip) {
            m_collisionFilterGroup = kQueryGroup;
            m_collisionFilterMask = kAllGroups;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            return !(skipTriggers && (proxy->m_collisionFilterGroup & kTriggers));
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        bool skipTriggers;
        int child = -1;
    } nearest(bt(origin), bt(to), triggers == QueryTriggers::Ignore);
    impl_->dynamics.rayTest(bt(origin), bt(to), nearest);
    if (!nearest.hasHit()) return false;
    Impl::ColliderSlot* s = impl_->resolve(nearest.m_collisionObject, nearest.child);
    if (!s) return false;
    hit.point = vec(nearest.m_hitPointWorld);
    const Vec3 n = vec(nearest.m_hitNormalWorld);
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : n;
    hit.distance = float(nearest.m_closestHitFraction) * reach;
    hit.collider = s->ref;
    return true;
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (!finite(center) || !std::isfinite(radius) || radius < 0) return out;
    btSphereShape ball(std::max(radius, kMinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));

    struct Collect : btCollisionWorld::ContactResultCallback {
        Collect(const Impl& m, const btCollisionObject* p, bool skip) : impl(m), probe(p), skipTriggers(skip) {
            m_collisionFilterGroup = kQueryGroup;
            m_collisionFilterMask = kAllGroups;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ContactResultCallback::needsCollision(proxy)) return false;
            return !(skipTriggers && (proxy->m_collisionFilterGroup & kTriggers));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            const bool probeFirst = w0->getCollisionObject() == probe;
            if (auto* s = impl.resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                       probeFirst ? index1 : index0))
                found.push_back(s);
            return 0;
        }
        const Impl& impl;
        const btCollisionObject* probe;
        bool skipTriggers;
        std::vector<Impl::ColliderSlot*> found;
    } collect(*impl_, &probe, triggers == QueryTriggers::Ignore);
    impl_->dynamics.contactTest(&probe, collect);
    auto& found = collect.found;
    std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (auto* s : found)
        out.push_back(s->collider);
    return out;
}

bool Physics::forceContactBegin(Collider& a, Collider& b) { return impl_->force(a, b, false); }
bool Physics::forceContactEnd(Collider& a, Collider& b) { return impl_->force(a, b, true); }

void Physics::syncTransforms() { impl_->sync(false, 0); }

size_t Physics::colliderCount() const { return impl_->colliders.size(); }
size_t Physics::bodyCount() const { return impl_->bodies.size(); }
size_t Physics::testedPairs() const { return impl_->dispatcher.tested; }

void Physics::add(Collider& c) {
    if (c.slot_) return;
    Impl& m = *impl_;
    auto owned = std::make_unique<Impl::ColliderSlot>();
    Impl::ColliderSlot& s = *owned;
    s.collider = &c;
    s.ref = &c;
    s.id = m.nextId++;
    s.kind = dynamic_cast<SphereCollider*>(&c)    ? ShapeKind::Sphere
             : dynamic_cast<CapsuleCollider*>(&c) ? ShapeKind::Capsule
                                                  : ShapeKind::Box;
    c.slot_ = &s;
    m.colliders.push_back(std::move(owned));
    m.track(s, c.gameObject()).colliders.push_back(&s);
    m.place(s);
}

void Physics::remove(Collider& c) {
    Impl::ColliderSlot* s = Impl::slotOf(c);
    if (!s) return;
    Impl& m = *impl_;
    m.unplace(*s);
    m.dropPairsOf(s->id);
    std::erase(s->tracked->colliders, s);
    m.untrack(*s->tracked);
    c.slot_ = nullptr;
    auto it = std::lower_bound(m.colliders.begin(), m.colliders.end(), s->id,
                               [](const auto& p, uint64_t id) { return p->id < id; });
    m.colliders.erase(it);
}

void Physics::add(Rigidbody& r) {
    if (r.slot_) return;
    Impl& m = *impl_;
    auto owned = std::make_unique<Impl::BodySlot>();
    Impl::BodySlot& b = *owned;
    b.isBody = true;
    b.rigidbody = &r;
    b.ref = &r;
    b.id = m.nextId++;
    r.slot_ = &b;
    m.bodies.push_back(std::move(owned));
    m.track(b, r.gameObject()).body = &b;
    m.rebuildBody(b);
    // Solid colliders already live on the object become the body's shape.
    for (auto& comp : r.gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->slot_) continue;
        Impl::ColliderSlot& s = *Impl::slotOf(*c);
        if (s.body || s.key.trigger) continue;
        m.unplace(s);
        m.place(s);
    }
    m.reassignOwners(r.gameObject());
}

void Physics::remove(Rigidbody& r) {
    Impl::BodySlot* b = Impl::slotOf(r);
    if (!b) return;
    Impl& m = *impl_;
    r.slot_ = nullptr;
    const std::vector<Impl::ColliderSlot*> parts = b->parts;
    for (Impl::ColliderSlot* s : parts) {  // back to stand-alone colliders
        m.unplace(*s);
        m.place(*s);
    }
    m.dynamics.removeRigidBody(b->rb.get());
    b->tracked->body = nullptr;
    m.untrack(*b->tracked);
    auto it = std::lower_bound(m.bodies.begin(), m.bodies.end(), b->id,
                               [](const auto& p, uint64_t id) { return p->id < id; });
    m.bodies.erase(it);
    m.reassignOwners(r.gameObject());
}

}  // namespace rc
