// One physics step of a level-sized scene, contact hooks included.
//
// The scene: a ground slab and N colliders on a grid, a tenth of them trigger
// zones, a third moving (half rigid bodies resting on the ground, half kinematic
// bodies swept back and forth by code across their neighbours), the rest static
// boxes. Each frame is one fixed step, so the time per iteration is one step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {
namespace {

class Zone : public Component {
    RC_COMPONENT(Zone, Component)
    static inline int64_t events = 0;
    void onTriggerEnter(Collider&) override { ++events; }
    void onTriggerStay(Collider&) override { ++events; }
    void onTriggerExit(Collider&) override { ++events; }
};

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
    Zone::events = 0;
    for (auto _ : state) w.step(Time::kFixedStep);
    state.SetComplexityN(n);
    state.counters["colliders"] = double(w.physics().colliderCount());
    state.counters["contacts/step"] = double(Zone::events) / double(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// A kit's ground probe and area look-up in a scene of 10,000 colliders.
void BM_Queries(benchmark::State& state) {
    World w;
    buildLevel(w, 10000);
    w.step(Time::kFixedStep);
    int i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        const Vec3 at{float(i % 100) * 3.f, 5.f, float((i / 100) % 100) * 3.f};
        benchmark::DoNotOptimize(w.physics().raycast(at, {0, -1, 0}, 10, hit, QueryTriggers::Ignore));
        benchmark::DoNotOptimize(w.physics().overlapSphere(at, 2.f).size());
        ++i;
    }
}
BENCHMARK(BM_Queries)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rc
