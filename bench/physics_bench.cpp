// One physics step of a level-sized scene, contact hooks included.
//
// The scene: a ground slab and N colliders on a grid, a tenth of them trigger
// zones, a third moving (half rigid bodies resting on the ground, half kinematic
// bodies swept back and forth by code across their neighbours), the rest static
// boxes. Each frame is one fixed step, so the time per iteration is one step.
//
// BM_PlainBulletStep builds the same level straight in Bullet (no objects, no
// components) and does what any game on it must each step: place the swept
// bodies, step, and read the trigger overlaps. The two side by side show what
// the engine's layer costs.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {
namespace {

// Counts each enter, stay and exit call in one static counter shared by all zones, so it outlives
// a World and has to be reset before a measurement.
class Zone : public Component {
    RC_COMPONENT(Zone, Component)
    static inline int64_t events = 0;
    void onTriggerEnter(Collider&) override { ++events; }
    void onTriggerStay(Collider&) override { ++events; }
    void onTriggerExit(Collider&) override { ++events; }
};

// Places the object from the fixed time instead of adding up small moves, so no error builds up
// over long runs. The swing of 2.5 to each side nearly reaches the neighbours' centres, 3 apart on
// the grid.
class Sweeper : public Component {
    RC_COMPONENT(Sweeper, Component)
    Vec3 home{0.f};
    float phase = 0;
    void fixedUpdate() override {
        const double t = world().time().fixedTime;
        transform().setPosition(home + Vec3{2.5f * float(std::sin(t * 2 + phase)), 0, 0});
    }
};

void buildLevel(World& w, int n) {
    // The smallest square grid that holds n: 1,000 objects give a side of 32, so the slab is
    // centred at 48 and 106 wide, 5 past the grid's span at each end. Its top lies at y = 0.
    const int side = int(std::ceil(std::sqrt(double(n))));
    const float spacing = 3.f;
    GameObject& ground = w.createObject("ground");
    ground.transform().setPosition({side * spacing / 2, -0.5f, side * spacing / 2});
    ground.addComponent<BoxCollider>().size = {side * spacing + 10, 1, side * spacing + 10};
    for (int i = 0; i < n; ++i) {
        const Vec3 at{float(i % side) * spacing, 0.5f, float(i / side) * spacing};
        std::string name = "o";
        name += std::to_string(i);  // (a "literal + string" trips a false -Wrestrict at -O3)
        GameObject& o = w.createObject(std::move(name));
        o.transform().setPosition(at);
        // Tested before i % 3, so 10 is a zone although 10 % 3 is 1. PlainLevel repeats these
        // tests, and a change to one has to be made in both or the two benchmarks no longer step
        // the same level.
        if (i % 10 == 0) {
            auto& zone = o.addComponent<BoxCollider>();
            zone.isTrigger = true;
            zone.size = Vec3{2.5f};
            o.addComponent<Zone>();
        } else if (i % 3 == 1) {
            auto& rb = o.addComponent<Rigidbody>();
            if (i % 2) {
                rb.isKinematic = true;
                auto& sweep = o.addComponent<Sweeper>();
                sweep.home = at;
                sweep.phase = float(i);
            }
            // Splits the shapes independently of the parity test above, so both kinds of body get
            // both shapes: 1 is a kinematic sphere, 7 a kinematic capsule, 4 a dynamic sphere and
            // 22 a dynamic capsule.
            if (i % 4 < 2) o.addComponent<SphereCollider>();
            else o.addComponent<CapsuleCollider>().height = 1.f;
        } else {
            o.addComponent<BoxCollider>().size = Vec3{1.2f};
        }
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    const int n = int(state.range(0));
    World w;
    buildLevel(w, n);
    for (int i = 0; i < 150; ++i) w.step(Time::kFixedStep);  // 3 s: the bodies settle
    // Drops the events of the settling steps, and those of earlier runs, since the counter is
    // static.
    Zone::events = 0;
    for (auto _ : state) w.step(Time::kFixedStep);
    state.SetComplexityN(n);
    state.counters["colliders"] = double(w.physics().colliderCount());
    state.counters["contacts/step"] = double(Zone::events) / double(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// The level of buildLevel in plain Bullet, with the settings the engine gives it.
struct PlainLevel {
    // The order of these members matters: the world takes pointers to the four above it and must
    // be destroyed before them, and the collision objects, declared after the shapes, go before
    // the shapes they point to.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Body is a plain pointer; the objects vector owns the body.
    struct Swept {
        btRigidBody* body;
        btVector3 home;
        float phase;
    };
    std::vector<Swept> swept;
    double time = 0;

    template <class Shape, class... Args>
    btCollisionShape* shape(Args... args) {
        shapes.push_back(std::make_unique<Shape>(args...));
        return shapes.back().get();
    }
    void fixed(btCollisionShape* sh, const btVector3& at, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(sh);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Bullet pairs two objects only if each one's group is in the other's mask. Group 4 with
        // mask 11 (1 + 2 + 8) leaves out group 4 itself, so static boxes and kinematic bodies
        // never pair with each other, while a trigger (group 2, mask 15) still pairs with both.
        world.addCollisionObject(o.get(), trigger ? 2 : 4, trigger ? 15 : 11);
        // Bullet skips a pair when both sides are inactive. Static boxes may sleep, but a trigger
        // stays active so that its overlaps with them are still found.
        if (!trigger) o->setActivationState(ISLAND_SLEEPING);
        objects.push_back(std::move(o));
    }
    PlainLevel(int n) {
        // Bullet then refreshes the bounds of active objects only, not of the sleeping static
        // boxes.
        world.setForceUpdateAllAabbs(false);
        const int side = int(std::ceil(std::sqrt(double(n))));
        const float spacing = 3.f;
        const float edge = side * spacing + 10;
        // Bullet boxes take half extents, so every box here has half the size given in buildLevel.
        fixed(shape<btBoxShape>(btVector3(edge / 2, 0.5f, edge / 2)), {side * spacing / 2, -0.5f, side * spacing / 2},
              false);
        for (int i = 0; i < n; ++i) {
            const btVector3 at{float(i % side) * spacing, 0.5f, float(i / side) * spacing};
            if (i % 10 == 0) {
                fixed(shape<btBoxShape>(btVector3(1.25f, 1.25f, 1.25f)), at, true);
            } else if (i % 3 == 1) {
                const bool kinematic = i % 2;
                // Bullet's capsule height leaves out the round caps: radius 0.5 and height 0 make
                // a capsule 1 high in total.
                btCollisionShape* sh = i % 4 < 2 ? shape<btSphereShape>(0.5f) : shape<btCapsuleShape>(0.5f, 0.f);
                const btScalar mass = kinematic ? 0 : 1;
                btVector3 inertia(0, 0, 0);
                // A dynamic body left with zero inertia would not turn under contacts.
                if (!kinematic) sh->calculateLocalInertia(mass, inertia);
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, sh, inertia);
                info.m_friction = 0.6f;
                info.m_angularDamping = 0.05f;
                auto b = std::make_unique<btRigidBody>(info);
                b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
                if (kinematic) {
                    b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                    // Code moves this body on every step; asleep, its bounds would no longer be
                    // refreshed.
                    b->setActivationState(DISABLE_DEACTIVATION);
                    world.addRigidBody(b.get(), 4, 11);
                    swept.push_back({b.get(), at, float(i)});
                } else {
                    world.addRigidBody(b.get(), 1, 15);
                }
                objects.push_back(std::move(b));
            } else {
                fixed(shape<btBoxShape>(btVector3(0.6f, 0.6f, 0.6f)), at, false);
            }
        }
    }
    // Takes the objects out while they still exist, because the vector frees them before the world
    // itself is destroyed.
    ~PlainLevel() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    // Returns the trigger contacts of the step.
    int64_t step() {
        time += Time::kFixedStep;
        for (const Swept& s : swept) {
            const btTransform t(btQuaternion::getIdentity(),
                                s.home + btVector3(2.5f * float(std::sin(time * 2 + s.phase)), 0, 0));
            // Bullet derives a kinematic body's velocity from the difference between these two
            // transforms. Setting both leaves none, so the body is placed rather than pushed
            // along.
            s.body->setWorldTransform(t);
            s.body->setInterpolationWorldTransform(t);
        }
        // With zero substeps Bullet takes exactly one step of the given length instead of saving
        // up time.
        world.stepSimulation(btScalar(Time::kFixedStep), 0);
        int64_t contacts = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // Keeps the pairs in which at least one side is a trigger.
            if (m->getBody0()->hasContactResponse() && m->getBody1()->hasContactResponse()) continue;
            // Bullet also keeps points that are near but still apart, at a positive distance. One
            // touching point is enough, and the break counts the manifold once.
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() <= 0) {
                    ++contacts;
                    break;
                }
        }
        return contacts;
    }
};

void BM_PlainBulletStep(benchmark::State& state) {
    const int n = int(state.range(0));
    PlainLevel level(n);
    // Bullet hands the new gravity to the active bodies already in the world, so it can follow the
    // constructor but has to come before the settling steps.
    level.world.setGravity(btVector3(0, Physics::kGravityY, 0));
    for (int i = 0; i < 150; ++i) level.step();
    int64_t contacts = 0;
    for (auto _ : state) contacts += level.step();
    state.SetComplexityN(n);
    state.counters["colliders"] = double(level.objects.size());
    state.counters["trigger pairs/step"] = double(contacts) / double(state.iterations());
}
BENCHMARK(BM_PlainBulletStep)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// A kit's ground probe and area look-up in a scene of 10,000 colliders.
void BM_Queries(benchmark::State& state) {
    World w;
    buildLevel(w, 10000);
    w.step(Time::kFixedStep);
    int i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // Visits the 100 by 100 grid cell by cell and then starts again: i = 250 gives x = 150, z
        // = 6. The ray runs from y = 5 down to -5, past the slab's top at 0, and passes through
        // zones because triggers are ignored.
        const Vec3 at{float(i % 100) * 3.f, 5.f, float((i / 100) % 100) * 3.f};
        benchmark::DoNotOptimize(w.physics().raycast(at, {0, -1, 0}, 10, hit, QueryTriggers::Ignore));
        benchmark::DoNotOptimize(w.physics().overlapSphere(at, 2.f).size());
        ++i;
    }
}
BENCHMARK(BM_Queries)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rc
