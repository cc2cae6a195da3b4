// The layer order of the source folders: a folder includes only itself and the
// folders below it. Every library sees the repository root, so the compiler
// would accept an upward include; this test is what refuses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/common/scene_doubles.h"

namespace rc::test {
namespace {

namespace fs = std::filesystem;

// What each folder may include besides itself, bottom up. combat/, pickups/,
// missions/ and frontend/ stand side by side on flow/.
const std::map<std::string, std::set<std::string>>& layers() {
    static const std::set<std::string> game = {"engine", "kits", "common", "forms", "ads", "flow"};
    static const std::map<std::string, std::set<std::string>> order = {
        {"engine", {}},
        {"kits", {"engine"}},
        {"common", {"engine", "kits"}},
        {"forms", {"engine", "kits", "common"}},
        {"ads", {"engine", "kits", "common"}},
        {"flow", {"engine", "kits", "common", "forms", "ads"}},
        {"combat", game},
        {"pickups", game},
        {"missions", game},
        {"frontend", game},
        {"game", {"engine", "kits", "common", "forms", "ads", "flow", "combat", "pickups", "missions", "frontend"}},
        {"window", {"engine"}},
    };
    return order;
}

/// "file:line: folder includes \"path\"" for every include against the order
/// under `root`. Folders outside the table (app/, tests/, bench/) may include anything.
std::vector<std::string> upwardIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
    std::vector<std::string> found;
    for (const auto& [folder, below] : layers()) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[1];
                if (target == folder || below.contains(target)) continue;
                found.push_back(fs::relative(entry.path(), root).generic_string() + ":" + std::to_string(n) + ": " +
                                folder + " includes \"" + target + "/...\"");
            }
        }
    }
    return found;
}

TEST(Layers, NoSourceFolderIncludesAFolderAboveIt) {
    const fs::path root = fs::path(RC_CONTENT_DIR).parent_path();
    ASSERT_TRUE(fs::is_directory(root / "engine")) << root;
    const std::vector<std::string> found = upwardIncludes(root);
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "includes against the layer order (reach the other part by object name, "
                                  "tag, setting or operation by name instead):"
                               << list;
}

// The checker itself, on a planted tree: an upward include and one between
// side-by-side folders are found; a downward one and a system include are not.
TEST(Layers, PlantedIncludesAgainstTheOrderAreFound) {
    ContentDir tree;
    tree.write("kits/car/car.cpp", "#include \"engine/core/world.h\"\n#include <vector>\n");
    tree.write("flow/handler.cpp", "#include \"common/by_name.h\"\n  #  include \"frontend/showcase.h\"\n");
    tree.write("combat/gun.h", "#pragma once\n#include \"pickups/coin.h\"\n");
    tree.write("engine/core/world.cpp", "// #include \"kits/...\" stays a comment\n#include \"kits/car/car.h\"\n");
    EXPECT_EQ(upwardIncludes(tree.root()), (std::vector<std::string>{
                                               "combat/gun.h:2: combat includes \"pickups/...\"",
                                               "engine/core/world.cpp:2: engine includes \"kits/...\"",
                                               "flow/handler.cpp:2: flow includes \"frontend/...\"",
                                           }));
}

}  // namespace
}  // namespace rc::test
