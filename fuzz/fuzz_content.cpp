// Scene and template files from any bytes: loaded as a scene (which then runs a
// frame) and as a template, in a content folder that also holds the game's
// templates and materials, so references in the input can reach them.
//
// One world and one library serve every input: making a world (Bullet's pools
// above all) costs far more than an input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/scene/content_library.h"
#include "engine/services/log.h"

namespace fs = std::filesystem;

namespace {

fs::path makeFolder() {
    const fs::path dir = fs::temp_directory_path() / ("rc-fuzz-content-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["Fuzz", "Empty"]})";
    std::error_code ec;
    for (const char* sub : {"templates", "materials"})
        fs::copy(fs::path(RC_CONTENT_DIR) / sub, dir / sub, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    static const fs::path made = dir;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(made, ignored);
    });
    return dir;
}

struct Harness {
    Harness() : dir(makeFolder()), lib(world, dir) {
        world.scenes().define("Empty", [](rc::World&, std::string&) { return true; });
        world.scenes().load("Empty");  // where every input starts, the first one too
        frame();
    }
    // A frame of exactly one fixed step runs one, with no remainder carried to the next input.
    void frame() { world.step(rc::Time::kFixedStep); }

    fs::path dir;
    rc::World world;
    rc::ContentLibrary lib;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rc::registerEngineTypes(rc::TypeRegistry::instance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness h;
    // The scene manager and a template naming this file read it from the folder.
    std::ofstream(h.dir / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    h.world.scenes().load("Fuzz");
    h.frame();
    h.frame();
    rc::ContentErrors errors;
    h.lib.loadTemplate("scenes/Fuzz.json", errors);

    // Back to what a fresh process gives the next input, so that no crash depends on
    // earlier ones: no object (nothing survives a load), empty caches, an empty log.
    h.world.scenes().load("Empty");
    h.frame();
    h.lib.clearCache();
    h.world.log().clear();
    if (!h.world.roots().empty() || h.world.scenes().activeScene() != "Empty") {
        std::fprintf(stderr, "fuzz_content: the world was not emptied between inputs\n");
        std::abort();
    }
    return 0;
}
