// Cost of one frame by the number of components, with and without a per-frame update.
#include <benchmark/benchmark.h>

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

template <class C>
void frameWith(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("o").addComponent<C>();
    world.step(1.0 / 60);  // starts
    for (auto _ : state) world.step(1.0 / 60);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}

void BM_FrameUpdating(benchmark::State& s) { frameWith<Ticking>(s); }
void BM_FrameHookless(benchmark::State& s) { frameWith<Idle>(s); }

BENCHMARK(BM_FrameUpdating)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::oN);
BENCHMARK(BM_FrameHookless)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity();

}  // namespace
}  // namespace rc
