// Scenes: the build list and loading by name or index at the end of a frame.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

class World;

class SceneManager {
public:
    /// Builds a scene's objects (the world stages them); false and `error` when the
    /// scene cannot be built, in which case nothing of it is kept.
    using Builder = std::function<bool(World&, std::string& error)>;
    /// Finds the builder of a scene by name (for example from its file); empty when none.
    using Source = std::function<std::optional<Builder>(const std::string& name, std::string& error)>;

    explicit SceneManager(World& world) : world_(world) {}

    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    /// Index in the build list, or -1.
    int indexOf(std::string_view name) const;

    /// A scene built in code (takes precedence over the source).
    void define(std::string name, Builder build) { defined_[std::move(name)] = std::move(build); }
    void setSource(Source source) { source_ = std::move(source); }

    /// Requests a load at the end of this frame. A name or index outside the build
    /// list is refused with a log line and the current scene stays.
    bool load(std::string_view name);
    bool load(int index);
    bool loadPending() const { return requested_.has_value(); }

    const std::string& activeScene() const { return active_; }
    int activeIndex() const { return indexOf(active_); }
    /// Loads done so far (a failed load does not count).
    uint64_t loadCount() const { return loads_; }

    /// Runs a pending request (called by the world at the end of a frame).
    void performPending();

private:
    World& world_;
    std::vector<std::string> buildList_;
    std::map<std::string, Builder, std::less<>> defined_;
    Source source_;
    std::optional<std::string> requested_;
    std::string active_;
    uint64_t loads_ = 0;
};

}  // namespace rc
