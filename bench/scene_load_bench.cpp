// Scene files: loading a generated 5,000-object scene (3 components each) and
// copying a 50-object template loaded from its file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/content_library.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// The names given to describe are the keys that components() writes into the files, so a field
// renamed on one side has to be renamed on the other. The same holds for the two classes below.
class BenchMover : public Component {
    RC_COMPONENT(BenchMover, Component)
    float Speed = 0;
    Vec3 Direction{0.f};
    int32_t Laps = 0;
    static void describe(Describe<BenchMover>& d) {
        d.field("Speed", &BenchMover::Speed).field("Direction", &BenchMover::Direction).field("Laps", &BenchMover::Laps);
    }
};

// Target is written in the files as an object path and held here as a reference, so loading has to
// resolve it and copying has to remap it.
class BenchLink : public Component {
    RC_COMPONENT(BenchLink, Component)
    Ref<GameObject> Target;
    std::string Label;
    static void describe(Describe<BenchLink>& d) { d.field("Target", &BenchLink::Target).field("Label", &BenchLink::Label); }
};

class BenchLook : public Component {
    RC_COMPONENT(BenchLook, Component)
    Color Tint;
    bool Shown = true;
    static void describe(Describe<BenchLook>& d) { d.field("Tint", &BenchLook::Tint).field("Shown", &BenchLook::Shown); }
};

// Three components on one object; `target` is a path inside the same file.
std::string components(int i, const std::string& target) {
    // The numbers are joined as text, so ".5" completes the speed: i = 9 gives Speed 2.5,
    // Direction [1, 0, 0] and Laps 9.
    return R"([{"type": "BenchMover", "fields": {"Speed": )" + std::to_string(i % 7) + R"(.5, "Direction": [1, 0, )" +
           std::to_string(i % 3) + R"(], "Laps": )" + std::to_string(i) + R"(}},
   {"type": "BenchLink", "fields": {"Target": ")" + target + R"(", "Label": "item )" + std::to_string(i) + R"("}},
   {"type": "BenchLook", "fields": {"Tint": [0.5, 0.5, 1, 1], "Shown": true}}])";
}

/// A content folder with scenes/Big.json (100 roots of 49 children) and a template
/// of a root with 49 children.
class BenchContent {
public:
    BenchContent() : root_(fs::temp_directory_path() / "rc_scene_load_bench") {
        // Clears what an earlier run may have left, for example one that ended before its
        // destructor ran.
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement. The other files are written the same way.
        std::ofstream(root_ / "build.json") << R"({"scenes": ["Big"]})";
        std::string scene = R"({"objects": [)";
        int n = 0;
        for (int r = 0; r < 100; ++r) {
            const std::string name = "Root" + std::to_string(r);
            // A comma goes before each item but the first. The std::string wrapper is needed
            // because two plain literals cannot be added. The root links to its own first child,
            // and each child links back to the root by name.
            scene += (r ? ",\n" : "") + std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(r) +
                     R"(, 0, 0], "components": )" + components(n++, name + "/Child0") + R"(, "children": [)";
            for (int c = 0; c < 49; ++c)
                scene += (c ? ",\n" : "") + std::string(R"({"name": "Child)") + std::to_string(c) +
                         R"(", "components": )" + components(n++, name) + "}";
            scene += "]}";
        }
        scene += "]}";
        std::ofstream(root_ / "scenes" / "Big.json") << scene;

        std::string tpl = R"({"name": "Squad", "components": )" + components(0, "Squad/Child0") + R"(, "children": [)";
        for (int c = 0; c < 49; ++c)
            tpl += (c ? ",\n" : "") + std::string(R"({"name": "Child)") + std::to_string(c) + R"(", "components": )" +
                   components(c, "Squad") + "}";
        tpl += "]}";
        std::ofstream(root_ / "templates" / "squad.json") << tpl;

        // Registered here so that the types are known before a benchmark loads a file that names
        // them; both loading benchmarks call content() first.
        TypeRegistry& reg = TypeRegistry::instance();
        reg.add<BenchMover>();
        reg.add<BenchLink>();
        reg.add<BenchLook>();
    }
    ~BenchContent() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// Built on the first call and kept until the program exits, so the files are written and the types
// registered once, however often the library reruns a benchmark to settle its iteration count.
const BenchContent& content() {
    static BenchContent c;
    return c;
}

// Each load reads and builds the file and replaces the previous copy of the scene.
void BM_LoadScene5000Objects(benchmark::State& state) {
    World world;
    ContentLibrary lib(world, content().root());
    for (auto _ : state) {
        world.scenes().load("Big");
        // Part of the timed work: the active scene is checked only after this step.
        world.step(1.0 / 60);
        if (world.scenes().activeScene() != "Big") state.SkipWithError("the scene did not load");
    }
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate50Objects(benchmark::State& state) {
    World world;
    ContentLibrary lib(world, content().root());
    ContentErrors errors;
    // Loaded once outside the loop, so the timing covers copying and not reading the file.
    TemplateRef squad = lib.loadTemplate("templates/squad.json", errors);
    if (!squad) {
        state.SkipWithError("the template did not load");
        return;
    }
    int live = 0;
    for (auto _ : state) {
        GameObject& copy = world.instantiate(*squad.root);
        benchmark::DoNotOptimize(&copy);
        // Caps the world at 200 copies of 50 objects, 10,000 in all. The cleanup destroys every
        // root, so the template itself must not be among world.roots(): the next pass copies it
        // again.
        if (++live == 200) {
            // Keep the world small: remove the copies outside the timing.
            state.PauseTiming();
            for (GameObject* r : world.roots()) world.destroy(*r);
            world.step(1.0 / 60);
            live = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateTemplate50Objects)->Unit(benchmark::kMicrosecond);

// A template built in code of `range(0)` objects, each pointing at the root and at
// its neighbour, so every copy remaps two references per object.
void BM_InstantiateTemplateOfSize(benchmark::State& state) {
    World world;
    const int size = static_cast<int>(state.range(0));
    GameObject& root = world.createAsset("Big");
    // The root takes index 0, so the loops below can treat it like the other parts. All of those
    // are its direct children, which keeps the tree two levels deep at any size.
    std::vector<GameObject*> parts{&root};
    for (int i = 1; i < size; ++i) parts.push_back(&world.createAsset("Part" + std::to_string(i), &root));
    for (int i = 0; i < size; ++i) {
        parts[static_cast<size_t>(i)]->addComponent<BenchLink>().Target = &root;
        // The modulo closes the ring: with 50 parts, part 49 points at part 0, the root. Both
        // targets lie inside the template, so a copy has to point at its own parts instead.
        parts[static_cast<size_t>(i)]->addComponent<BenchLink>().Target = parts[static_cast<size_t>((i + 1) % size)];
    }
    for (auto _ : state) {
        GameObject& copy = world.instantiate(root);
        benchmark::DoNotOptimize(&copy);
        // Each copy is removed before the next is made, so the world holds at most one and the
        // time depends on the template's size alone.
        state.PauseTiming();
        world.destroy(copy);
        world.step(1.0 / 60);
        state.ResumeTiming();
    }
    state.SetComplexityN(size);
}
BENCHMARK(BM_InstantiateTemplateOfSize)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
}  // namespace rc
