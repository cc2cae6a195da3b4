// Cost of one frame by the number of components: with and without a per-frame
// update, against a plain loop of virtual calls over as many heap objects (the
// floor the engine's hook walk is measured against), and with the frame profiler
// switched on (its cost when off is the BM_FrameUpdating line).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace rc {
namespace {

class Ticking : public Component {
    RC_COMPONENT(Ticking, Component)
    int32_t ticks = 0;
    void update() override { ++ticks; }
};

class Idle : public Component {
    RC_COMPONENT(Idle, Component)
    int32_t value = 0;
};

void perComponent(benchmark::State& state, int n) {
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}

template <class C>
void frameWith(benchmark::State& state, bool profiled = false) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("o").addComponent<C>();
    world.step(1.0 / 60);  // starts
    world.profiler().setEnabled(profiled);
    for (auto _ : state) world.step(1.0 / 60);
    perComponent(state, n);
}

void BM_FrameUpdating(benchmark::State& s) { frameWith<Ticking>(s); }
void BM_FrameUpdatingProfiled(benchmark::State& s) { frameWith<Ticking>(s, true); }
void BM_FrameHookless(benchmark::State& s) { frameWith<Idle>(s); }

// The same number of objects, each made on its own as components are, behind a
// virtual update: what a walk over heap objects costs at least. Compare it in a
// clang build: GCC sees that Counter is the only overrider in this file and calls
// it directly, which is cheaper than any walk of virtual calls.
struct Base {
    virtual ~Base() = default;
    virtual void update() = 0;
};
struct Counter : Base {
    int32_t ticks = 0;
    void update() override { ++ticks; }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Base>> all;
    for (int i = 0; i < n; ++i) all.push_back(std::make_unique<Counter>());
    for (auto _ : state)
        for (auto& b : all) b->update();
    perComponent(state, n);
}

BENCHMARK(BM_FrameUpdating)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::oN);
BENCHMARK(BM_PlainVirtualLoop)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::oN);
BENCHMARK(BM_FrameUpdatingProfiled)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::oN);
BENCHMARK(BM_FrameHookless)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity();

}  // namespace
}  // namespace rc
