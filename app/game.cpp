#include "app/game.h"

#include <cmath>
#include <cstdlib>

#include "app/script_parser.h"
#include "engine/input/input.h"
#include "engine/net/web_requests.h"
#include "engine/scene/content_library.h"
#include "engine/services/app_services.h"
#include "engine/services/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"
#include "kits/ads/ad_sdk.h"

namespace rc {

int64_t framesFor(double seconds) {
    if (!(seconds > 0)) return 0;
    // Enough frames for that much time to have passed; the slack keeps 1.1 s at 66
    // frames despite binary rounding.
    const double frames = std::ceil(seconds / kFrameSeconds - 1e-6);
    // The cast of a larger value would be undefined; callers bound waits far below.
    return frames < 9e18 ? static_cast<int64_t>(frames) : INT64_MAX;
}

std::string loadFailure(World& world, std::string_view scene, size_t logMark) {
    const Log& log = world.log();
    const auto& lines = log.lines();
    for (size_t i = lines.size(); i-- > 0 && log.dropped() + i >= logMark;)
        if (lines[i].level == LogLevel::Error) return lines[i].text;
    return "scene '" + std::string(scene) + "' failed to load";
}

void stepFrame(World& world) {
    world.web().waitForActivity(kFrameSeconds);
    world.step(kFrameSeconds);
}

bool loadScene(World& world, std::string_view scene, std::string& error) {
    SceneManager& scenes = world.scenes();
    const auto index = parseInt(scene);
    const bool asked = index ? scenes.load(*index) : scenes.load(scene);
    if (!asked) {
        error = "scene '" + std::string(scene) + "' is not in the build list (" +
                std::to_string(scenes.buildList().size()) + " scenes)";
        return false;
    }
    const uint64_t before = scenes.loadCount();
    const size_t logBefore = world.log().dropped() + world.log().lines().size();
    stepFrame(world);
    if (scenes.loadCount() == before) {
        // The load ran at the end of that frame and failed; the log says why.
        error = loadFailure(world, scene, logBefore);
        return false;
    }
    stepFrame(world);  // its first full frame: starts, updates, late updates
    return true;
}

std::unique_ptr<Game> Game::create(const GameOptions& options, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(options.content / "build.json", ec)) {
        error = "no content folder at '" + options.content.string() + "' (build.json is missing); use --content DIR";
        return nullptr;
    }
    std::unique_ptr<Game> game(new Game());
    World& w = game->world_;
    game->contentDir_ = options.content;
    if (options.save) {
        std::ostream* echo = w.log().echo();
        if (options.notices) w.log().setEcho(options.notices);
        w.setStore(SqliteStore::open(storeFile(*options.save).string(), w.log()));
        w.log().setEcho(echo);
        if (options.saveRequired && !w.store().persistent()) {
            error = "cannot keep progress in '" + options.save->string() + "'; give a folder the game may write to";
            return nullptr;
        }
    }
    if (options.openLinks) w.app().setLinkOpener(std::make_unique<SystemLinkOpener>(&w.log()));
    // The simulated ad network's behaviour is a content setting; a bad file is logged
    // and the SDK keeps its defaults (every load succeeds).
    if (std::filesystem::exists(options.content / "ads.json", ec)) {
        const std::string adError = AdSdk::of(w).configureFile((options.content / "ads.json").string());
        if (!adError.empty()) w.log().error(adError);
    }
    // Key bindings are content too; a bad file is logged and the keys do nothing.
    if (std::filesystem::exists(options.content / "input.json", ec)) {
        const std::string keysError = Input::of(w).loadBindings((options.content / "input.json").string());
        if (!keysError.empty()) w.log().error(keysError);
    }
    // Bounds of web requests (timeouts, body caps); a bad file keeps the defaults.
    if (std::filesystem::exists(options.content / "net.json", ec)) {
        const std::string netError = w.web().configureFile((options.content / "net.json").string());
        if (!netError.empty()) w.log().error(netError);
    }
    game->content_ = std::make_unique<ContentLibrary>(w, options.content);
    if (!game->content_->buildListErrors().empty()) {
        error = game->content_->buildListErrors().front().text();
        return nullptr;
    }
    return game;
}

Game::~Game() = default;

std::filesystem::path storeFile(const std::filesystem::path& saveDir) { return saveDir / "save.db"; }

std::optional<std::filesystem::path> userDataDir() {
    auto absolute = [](const char* v) { return v && v[0] == '/'; };
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg))
        return std::filesystem::path(xdg) / "robotcity";
    if (const char* home = std::getenv("HOME"); absolute(home))
        return std::filesystem::path(home) / ".local" / "share" / "robotcity";
    return std::nullopt;
}

std::filesystem::path defaultContentDir() {
    std::error_code ec;
    if (std::filesystem::is_directory("content", ec)) return "content";
#ifdef RC_BUILD_CONTENT_DIR
    return RC_BUILD_CONTENT_DIR;
#else
    return "content";
#endif
}

}  // namespace rc
