// Scene and template files from any bytes: loaded as a scene (which then runs a
// frame) and as a template, in a content folder that also holds the game's
// templates and materials, so references in the input can reach them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/scene/content_library.h"

namespace fs = std::filesystem;

namespace {

fs::path makeFolder() {
    rc::registerEngineTypes(rc::TypeRegistry::instance());
    const fs::path dir = fs::temp_directory_path() / ("rc-fuzz-content-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["Fuzz"]})";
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = makeFolder();
    std::ofstream(dir / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    rc::World world;
    rc::ContentLibrary lib(world, dir);
    if (world.scenes().load("Fuzz")) world.step(1.0 / 60);
    world.step(1.0 / 60);
    rc::ContentErrors errors;
    lib.loadTemplate("scenes/Fuzz.json", errors);
    return 0;
}
