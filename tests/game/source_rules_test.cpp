// Rules the compiler cannot see. The layer order of the source folders: a folder
// includes only itself and the folders below it (every library sees the
// repository root, so the compiler would accept an upward include). And every
// stored key of the game is read and written through common/stored_keys.h.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

/// Calls `fn(folder, file, line number, line)` for each line of the .h and .cpp
/// files under root/folder.
void eachSourceLine(const fs::path& root, const std::string& folder,
                    const std::function<void(const std::string&, int, const std::string&)>& fn) {
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) return;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        const std::string file = fs::relative(entry.path(), root).generic_string();
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) fn(file, n, line);
    }
}

/// "file:line: folder includes \"path\"" for every include against the order
/// under `root`. Folders outside the table (app/, tests/, bench/) may include anything.
std::vector<std::string> upwardIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
    std::vector<std::string> found;
    for (const auto& layer : layers()) {
        const auto& folder = layer.first;
        const auto& below = layer.second;
        eachSourceLine(root, folder, [&](const std::string& file, int n, const std::string& line) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) return;
            const std::string target = m[1];
            if (target == folder || below.contains(target)) return;
            found.push_back(file + ":" + std::to_string(n) + ": " + folder + " includes \"" + target + "/...\"");
        });
    }
    return found;
}

std::string lines(const std::vector<std::string>& found) {
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    return list;
}

fs::path repositoryRoot() { return fs::path(RC_CONTENT_DIR).parent_path(); }

TEST(Layers, NoSourceFolderIncludesAFolderAboveIt) {
    ASSERT_TRUE(fs::is_directory(repositoryRoot() / "engine")) << repositoryRoot();
    const std::vector<std::string> found = upwardIncludes(repositoryRoot());
    EXPECT_TRUE(found.empty()) << "includes against the layer order (reach the other part by object name, "
                                  "tag, setting or operation by name instead):"
                               << lines(found);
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

// A key spelled out at a store call is a second name for it, with its own idea
// of its type and default; the 100-odd game components read the table instead.
TEST(StoredKeys, GameFoldersReadAndWriteKeysOnlyThroughTheTable) {
    static const std::regex literalKey(R"(\b(getInt|setInt|getFloat|setFloat|getString|setString|hasKey)\(\s*")");
    std::vector<std::string> found;
    for (const char* folder : {"common", "forms", "ads", "flow", "combat", "pickups", "missions", "frontend", "game"})
        eachSourceLine(repositoryRoot(), folder, [&](const std::string& file, int n, const std::string& line) {
            if (std::regex_search(line, literalKey)) found.push_back(file + ":" + std::to_string(n) + ": " + line);
        });
    EXPECT_TRUE(found.empty()) << "stored keys spelled out (add the key to common/stored_keys.h and use "
                                  "keys::Name.read / write):"
                               << lines(found);
}

}  // namespace
}  // namespace rc::test
