// The content library: scene, template and material files of one content folder.
//
// It reads build.json into the world's build list and becomes the scene
// manager's source, so `world.scenes().load("MainMenu")` builds
// scenes/MainMenu.json. Templates are kept as dormant object trees and
// materials as shared values, each loaded once and cached by path.
//
// Every load is all or nothing: a file with any problem creates nothing, and
// all of its problems are collected (file, JSON path, reason) for the log or the
// content check. Paths in files are relative to the content folder and cannot
// leave it.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/content_error.h"

namespace rc {

class World;

class ContentLibrary {
public:
    /// Most objects and most components one file may create; past them a file is
    /// refused (the game's largest scene holds a few hundred of each).
    static constexpr size_t kMaxObjectsPerFile = 10'000;
    static constexpr size_t kMaxComponentsPerFile = 20'000;

    /// Reads `folder`/build.json and installs the build list and this library as the
    /// world's scene source. Problems of build.json are kept in buildListErrors()
    /// (and logged); the build list is then left empty.
    ContentLibrary(World& world, std::filesystem::path folder);
    /// Uninstalls the scene source; cached templates stay in the world.
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<std::string>& buildList() const { return buildList_; }
    const ContentErrors& buildListErrors() const { return buildListErrors_; }
    /// Problems of the latest scene load through the scene manager (empty after a good one).
    const ContentErrors& lastSceneErrors() const { return lastSceneErrors_; }

    /// "scenes/<name>.json".
    static std::string sceneFile(std::string_view name);
    bool hasSceneFile(std::string_view name) const;

    /// Builds scene `name` from its file into the world. Call it while the world is
    /// staging (inside a SceneManager::Builder) so the objects wait for the swap.
    /// False, with every problem added to `errors`, when the file has any problem.
    bool buildScene(const std::string& name, ContentErrors& errors);

    /// The template in file `path` (relative to the folder), loaded on first use.
    /// Null, with its problems added to `errors`, when it cannot be loaded.
    TemplateRef loadTemplate(const std::string& path, ContentErrors& errors);
    /// The material in file `path`: {"color": [r,g,b(,a)], "texture": "..."}.
    MaterialRef loadMaterial(const std::string& path, ContentErrors& errors);
    /// Forgets every cached template, material and failure, so later loads read
    /// their files again. The templates' dormant trees are freed (fields naming them
    /// turn null); copies made from them and materials already handed out stay.
    /// Not during a load.
    void clearCache();

private:
    friend class ContentFileBuilder;
    // For use while building: `including` is true for a "template" instance, where a
    // template met again on the way in is a cycle; a template field may name a
    // template still being built (it gets its root).
    TemplateRef templateFor(const std::string& path, bool including, ContentErrors& errors, std::string& cycle);
    void readBuildList();

    World& world_;
    std::filesystem::path folder_;
    std::vector<std::string> buildList_;
    ContentErrors buildListErrors_;
    ContentErrors lastSceneErrors_;
    std::map<std::string, Ref<GameObject>, std::less<>> templates_;
    // Templates that failed: told once, not read again for every reference.
    std::map<std::string, std::string, std::less<>> failedTemplates_;
    // Templates on the way in. A deque: a builder holds the address of its entry
    // while nested templates are pushed behind it.
    std::deque<std::pair<std::string, Ref<GameObject>>> building_;
    std::map<std::string, MaterialRef, std::less<>> materials_;
};

}  // namespace rc
