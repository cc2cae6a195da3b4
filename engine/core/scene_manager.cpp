/*
 * Splits a scene load in two: load() checks the request against the build list and stores its
 * name, and performPending() later finds a builder and hands it to the world. Only one request is
 * held, so a later load() replaces an earlier one. The active scene and the load count change only
 * after the world reports success.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/world.h"
#include "engine/services/log.h"

namespace rc {

int SceneManager::indexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::load(std::string_view name) {
    if (indexOf(name) < 0) {
        world_.log().error("Scene '" + std::string(name) +
                           "' is not in the build list; add it to the build list to load it");
        return false;
    }
    requested_ = std::string(name);
    return true;
}

bool SceneManager::load(int index) {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        world_.log().error("Scene index " + std::to_string(index) + " is outside the build list (" +
                           std::to_string(buildList_.size()) + " scenes)");
        return false;
    }
    requested_ = buildList_[static_cast<size_t>(index)];
    return true;
}

void SceneManager::performPending() {
    if (!requested_) return;
    // Moving the string out leaves the optional set, so the reset is what ends the request. Done
    // before building, it also lets a load() made during the build stay pending.
    const std::string name = std::move(*requested_);
    requested_.reset();
    std::string error;
    std::optional<Builder> build;
    if (auto it = defined_.find(name); it != defined_.end()) build = it->second;
    else if (source_) build = source_(name, error);
    if (!build) {
        world_.log().error("Scene '" + name + "' cannot be loaded: " +
                           (error.empty() ? "no file or definition for it" : error));
        return;
    }
    if (!world_.loadSceneNow(name, *build)) return;
    active_ = name;
    ++loads_;
}

}  // namespace rc
