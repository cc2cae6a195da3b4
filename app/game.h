// The running game as the runner and the console drive it: a world with its
// content, store and services, advanced by frames of 1/60 s.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace rc {

class ContentLibrary;

/// Real seconds per frame when the game is driven from the console or a script.
inline constexpr double kFrameSeconds = 1.0 / 60;

/// The longest `wait` the console and scripts accept.
inline constexpr double kMaxWaitSeconds = 1e7;
/// The largest time scale the console and scripts accept (a second of play
/// per frame is 60 times real time; beyond that nothing is played, only skipped).
inline constexpr double kMaxTimeScale = 100;

/// One frame of 1/60 s. While web requests are in flight the network first gets up to
/// that much real time, as on a device whose frames last 1/60 s: frames run faster
/// than real time here, and a reply would otherwise never arrive within a script's
/// waits. The frame itself never waits on the network.
void stepFrame(World& world);

/// Frames of 1/60 s it takes for `seconds` of real time to pass (0 for 0 or less).
int64_t framesFor(double seconds);

/// Requests `scene` (a name, or a build index written as digits) and runs frames
/// until it is loaded and has run its first full frame. False with `error` when
/// the scene is not in the build list or fails to load.
bool loadScene(World& world, std::string_view scene, std::string& error);

/// Why the load of `scene` failed: the newest error logged since the log held
/// `logMark` lines (counting dropped ones), else a plain sentence.
std::string loadFailure(World& world, std::string_view scene, size_t logMark);

struct GameOptions {
    std::filesystem::path content;
    /// Folder of the store file; none: a fresh store in memory.
    std::optional<std::filesystem::path> save;
    /// The player named `save`: when no store can be kept there, that is an
    /// error, not a run whose progress silently stays in memory.
    bool saveRequired = false;
    /// Where what the store says while it opens (a damaged file moved aside, a
    /// fall-back to memory) is shown, besides the log.
    std::ostream* notices = nullptr;
    /// Links are opened by the desktop (the interactive game) or only recorded.
    bool openLinks = false;
};

class Game {
public:
    /// Null with `error` when the content folder cannot be used.
    static std::unique_ptr<Game> create(const GameOptions& options, std::string& error);
    ~Game();
    World& world() { return world_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }

private:
    Game() = default;
    World world_;
    std::filesystem::path contentDir_;
    std::unique_ptr<ContentLibrary> content_;
};

/// The store file inside a save folder.
std::filesystem::path storeFile(const std::filesystem::path& saveDir);
/// `$XDG_DATA_HOME/robotcity`, else `$HOME/.local/share/robotcity`; none when
/// neither variable holds an absolute path.
std::optional<std::filesystem::path> userDataDir();
/// `content` in the current folder when there is one, else the source tree's.
std::filesystem::path defaultContentDir();

}  // namespace rc
