// The hierarchy's costs: reading a world pose at some depth (kept poses: flat in
// depth once read), the same read after the root moved (recomputed down the chain),
// and creating objects at the root against under one parent (both linear).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace rc {
namespace {

GameObject& chain(World& w, int depth) {
    GameObject* o = &w.createObject("root");
    for (int i = 1; i < depth; ++i) {
        o = &w.createObject("link", o);
        o->transform().setLocalPosition({0.f, 1.f, 0.f});
        o->transform().setLocalEulerAngles({0.f, 10.f, 0.f});
    }
    return *o;
}

void BM_PoseReadUnchanged(benchmark::State& state) {
    World w;
    GameObject& leaf = chain(w, int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf.transform().position());
        benchmark::DoNotOptimize(leaf.transform().rotation());
    }
}
BENCHMARK(BM_PoseReadUnchanged)->ArgName("depth")->Arg(1)->Arg(4)->Arg(16)->Arg(64);

void BM_PoseReadAfterRootMoved(benchmark::State& state) {
    World w;
    GameObject& leaf = chain(w, int(state.range(0)));
    GameObject& root = *w.roots().front();
    float x = 0;
    for (auto _ : state) {
        root.transform().setLocalPosition({x += 0.01f, 0.f, 0.f});
        benchmark::DoNotOptimize(leaf.transform().position());
        benchmark::DoNotOptimize(leaf.transform().rotation());
    }
}
BENCHMARK(BM_PoseReadAfterRootMoved)->ArgName("depth")->Arg(1)->Arg(4)->Arg(16)->Arg(64);

void create(benchmark::State& state, bool underParent) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto w = std::make_unique<World>();
        GameObject* parent = underParent ? &w->createObject("parent") : nullptr;
        for (int i = 0; i < n; ++i) w->createObject("o", parent);
        benchmark::DoNotOptimize(w->objectCount());
        state.PauseTiming();  // the world's teardown is not creation
        w.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_CreateAtRoot(benchmark::State& s) { create(s, false); }
void BM_CreateUnderParent(benchmark::State& s) { create(s, true); }
BENCHMARK(BM_CreateAtRoot)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_CreateUnderParent)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace rc
