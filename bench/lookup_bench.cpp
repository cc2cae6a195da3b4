// Look-ups by tag and by name among n objects of which eight carry the tag and the
// name: the world's index against a walk of the active scene (what every look-up
// cost before the index, kept here as the reference).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace rc {
namespace {

constexpr int kTagged = 8;

// Groups of ten under a root, the tagged ones spread through the scene order.
void build(World& w, int n) {
    GameObject* group = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 0) {
            group = &w.createObject("group");
            continue;
        }
        GameObject& o = w.createObject("o", group);
        // Picks eight objects by remainder: for n = 1,000 the stride is 125 and the remainder 63,
        // so 63, 188, 313 and on to 938. The + 1 keeps the picks off the multiples of ten, which
        // became groups above: at n = 100,000 the remainder would otherwise be 6,250 and no object
        // would be tagged. An n below kTagged would divide by zero here.
        if (i % (n / kTagged) == n / (2 * kTagged) + 1) {
            o.setTag("Player");
            o.setName("GameController");
        }
    }
}

std::vector<GameObject*> walkAll(const World& w, std::string_view tag) {
    std::vector<GameObject*> out;
    w.forEachObject([&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return true;
    });
    return out;
}

using Key = const std::string& (GameObject::*)() const;

GameObject* walkFirst(const World& w, Key key, std::string_view want) {
    GameObject* found = nullptr;
    w.forEachObject([&](GameObject& o) {
        if ((o.*key)() == want) found = &o;
        // Turns false once found is set, so the walk ends at the first match in scene order; going
        // on would let a later match replace it.
        return found == nullptr;
    });
    return found;
}

size_t walkCount(const World& w, std::string_view tag) {
    size_t n = 0;
    w.forEachObject([&](GameObject& o) {
        n += o.tag() == tag;
        return true;
    });
    return n;
}

enum class Way { Walk, Index };

template <Way way, class WalkFn, class IndexFn>
void lookUp(benchmark::State& state, WalkFn walked, IndexFn indexed) {
    World w;
    build(w, static_cast<int>(state.range(0)));
    // Compared once, before the timing. For findAllWithTag this compares whole vectors, so the
    // index has to return the same objects in the same order as the walk.
    if (walked(w) != indexed(w)) state.SkipWithError("the index and the walk disagree");
    for (auto _ : state) {
        // The way is fixed at compile time, so the timed loop carries no branch between the two.
        if constexpr (way == Way::Walk) benchmark::DoNotOptimize(walked(w));
        else benchmark::DoNotOptimize(indexed(w));
    }
}

template <Way way>
void BM_FindAllWithTag(benchmark::State& s) {
    lookUp<way>(s, [](const World& w) { return walkAll(w, "Player"); },
                [](const World& w) { return w.findAllWithTag("Player"); });
}
template <Way way>
void BM_FindWithTag(benchmark::State& s) {
    lookUp<way>(s, [](const World& w) { return walkFirst(w, &GameObject::tag, "Player"); },
                [](const World& w) { return w.findWithTag("Player"); });
}
template <Way way>
void BM_FindByName(benchmark::State& s) {
    lookUp<way>(s, [](const World& w) { return walkFirst(w, &GameObject::name, "GameController"); },
                [](const World& w) { return w.find("GameController"); });
}
template <Way way>
void BM_CountWithTag(benchmark::State& s) {
    lookUp<way>(s, [](const World& w) { return walkCount(w, "Player"); },
                [](const World& w) { return w.countWithTag("Player"); });
}

// Registers both ways of one look-up for 1,000, 10,000 and 100,000 objects. The last statement has
// no semicolon because the use of the macro supplies it.
#define RC_LOOKUP_BENCH(fn)                                                                       \
    BENCHMARK(fn<Way::Walk>)->Name(#fn "/walk")->RangeMultiplier(10)->Range(1'000, 100'000);   \
    BENCHMARK(fn<Way::Index>)->Name(#fn "/index")->RangeMultiplier(10)->Range(1'000, 100'000)

RC_LOOKUP_BENCH(BM_FindAllWithTag);
RC_LOOKUP_BENCH(BM_FindWithTag);
RC_LOOKUP_BENCH(BM_FindByName);
RC_LOOKUP_BENCH(BM_CountWithTag);

}  // namespace
}  // namespace rc
