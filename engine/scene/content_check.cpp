/*
 * Runs a content folder through the ordinary loader in a throwaway world and gathers the problems
 * in one list. The build list is read first, when the library is constructed, then scenes,
 * templates and materials are loaded through that same library, so its caches carry over from one
 * step to the next. Printing waits until the end, where repeated lines are dropped, and the return
 * value depends on whether the list is empty.
 */
#include "engine/scene/content_check.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/world.h"
#include "engine/scene/content_library.h"

namespace rc {

namespace fs = std::filesystem;

namespace {

/// "<sub>/..." paths of the .json files under `folder`/`sub`, sorted.
std::vector<std::string> jsonFiles(const fs::path& folder, const std::string& sub, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path root = folder / sub;
    if (!fs::is_directory(root, ec)) return out;
    auto take = [&](const fs::directory_entry& e) {
        if (e.is_regular_file(ec) && e.path().extension() == ".json")
            out.push_back((fs::path(sub) / e.path().lexically_relative(root)).generic_string());
    };
    if (recursive)
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            take(*it);
    else
        for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            take(*it);
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int checkContent(const std::string& dir, std::ostream& out) {
    World scratch;
    ContentLibrary lib(scratch, dir);
    ContentErrors found = lib.buildListErrors();

    // This list stays empty when build.json itself had a problem, so missing scene files are
    // reported for a valid list only.
    const auto& list = lib.buildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (!lib.hasSceneFile(list[i]))
            found.push_back({"build.json", "/scenes/" + std::to_string(i),
                             "scene '" + list[i] + "' has no file " + ContentLibrary::sceneFile(list[i])});

    // Scenes are not searched recursively, because a scene name in the build list may not contain
    // a slash.
    for (const std::string& file : jsonFiles(dir, "scenes", false)) {
        const std::string name = fs::path(file).stem().string();
        // Built staged and always refused, so nothing of it ever runs.
        scratch.loadSceneNow(name, [&](World&, std::string& why) {
            lib.buildScene(name, found);
            why = "checked only";
            return false;
        });
    }
    for (const std::string& file : jsonFiles(dir, "templates", true)) lib.loadTemplate(file, found);
    for (const std::string& file : jsonFiles(dir, "materials", true)) lib.loadMaterial(file, found);

    // A bad template is met again through each file that uses it: say it once.
    std::set<std::string> said;
    for (const ContentError& e : found) {
        std::string line = e.text();
        if (said.insert(line).second) out << line << '\n';
    }
    return found.empty() ? 0 : 1;
}

}  // namespace rc
