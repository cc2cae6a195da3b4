/*
 * Turns the command line into one of two jobs: playing the game or checking a content folder.
 * runCli() registers the types, parses the arguments and hands over to play() or check(). play()
 * validates its options before it creates the Game, then chooses between window, console and
 * script. A run that cannot start returns 2; otherwise the code of the chosen player is passed on.
 */
#include "app/cli.h"

#include "kits/ads/ad_sdk.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/console.h"
#include "app/game.h"
#include "game/game_registry.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "engine/input/input.h"
#include "engine/net/web_requests.h"
#include "engine/scene/content_check.h"
#include "engine/services/log.h"
#include "kits/ads/ad_sdk.h"

namespace rc {

namespace {

constexpr const char* kVersion = "robotcity 0.1";

// Option values as typed. An empty string stands for an option that was not given, and play()
// chooses its defaults on that basis.
struct PlayOptions {
    std::string save;
    std::string content;
    std::string script;
    bool window = false;
    std::string size;
    bool fullscreen = false;
    std::string screenshot;
    double after = 0;
    bool profile = false;
};

/// "WxH" with both between 1 and 16384.
bool parseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto a = parseInt(text.substr(0, x)), b = parseInt(text.substr(x + 1));
    if (!a || !b || *a < 1 || *b < 1 || *a > 16384 || *b > 16384) return false;
    // Written only after both halves have passed, so a refused text leaves the caller's size as it
    // was.
    w = *a, h = *b;
    return true;
}

// A variable that is set but empty counts as no display.
bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

/// The whole file; nothing when it is not a readable regular file.
std::optional<std::string> readFile(const std::string& path) {
    std::error_code ec;
    // On some systems a directory opens as a stream and fails only when read, so the kind is
    // tested first. The error_code form reports a failed lookup without throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // Inserting an empty buffer would set the fail bit on `text`, and an empty file would look
    // unreadable; the peek lets it come back as an empty string instead.
    if (in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
    if (in.bad() || !text) return std::nullopt;
    return text.str();
}

// `windowIfDisplay` is true only for a run without a subcommand. In that case a window that cannot
// be opened falls back to the console, while a window asked for by an option ends in an error. An
// explicit `play` without window options stays in the console even when a display is there.
int play(const PlayOptions& o, const WindowPlayer& windowPlayer, bool windowIfDisplay) {
    GameOptions options;
    options.content = o.content.empty() ? defaultContentDir() : std::filesystem::path(o.content);
    options.notices = &std::cerr;
    // A folder named with --save is marked as required. Otherwise a console or window run uses the
    // user's data folder, and a script run is given none, so it does not pick up the player's own
    // progress.
    if (!o.save.empty()) {
        options.save = o.save;
        options.saveRequired = true;
    } else if (o.script.empty()) {
        options.save = userDataDir();
        if (!options.save) std::cerr << "no HOME or XDG_DATA_HOME: progress is kept in memory only\n";
    }
    // A script that cannot start is a script error at its line 0.
    auto cannotStart = [&](const std::string& why) {
        if (o.script.empty()) std::cerr << why << "\n";
        else std::cout << Log::printable(o.script, o.script.size() * 4) << ":0: " << why << "\n0 passed, 0 failed\n";
        return 2;
    };
    std::optional<std::string> script;
    // Read before the game is created, so an unreadable script fails early; the same text then
    // serves the window player or the scenario runner.
    if (!o.script.empty() && !(script = readFile(o.script))) return cannotStart("cannot read the script");
    options.openLinks = o.script.empty();
    WindowRequest request;
    // Options that make sense only with a window imply --window, so that --size alone, for
    // example, is not quietly ignored.
    request.force = o.window || !o.screenshot.empty() || !o.size.empty() || o.fullscreen;
    if (!o.size.empty() && !parseSize(o.size, request.width, request.height))
        return cannotStart("--size wants WIDTHxHEIGHT, for example 1280x720, got '" + o.size + "'");
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(o.after >= 0 && o.after <= 1e6)) return cannotStart("--after wants seconds from 0 to 1000000");
    request.fullscreen = o.fullscreen;
    request.screenshot = o.screenshot;
    request.after = o.after;
    request.script = o.script;
    request.scriptText = script;
    std::string error;
    auto game = Game::create(options, error);
    if (!game) return cannotStart(error);
    World& world = game->world();
    world.profiler().setEnabled(o.profile);
    // On the error stream: a script's last line on the output stays its tally.
    auto done = [&](int code) {
        if (o.profile) std::cerr << world.profiler().table();
        return code;
    };
    if (request.force || (windowIfDisplay && o.script.empty() && displayAvailable())) {
        // Stands as the reason when there is no window player; one that fails can put its own
        // reason here.
        std::string why = "this build has no window";
        if (windowPlayer)
            if (auto code = windowPlayer(*game, request, why)) return done(*code);
        if (request.force) return cannotStart(why);
        std::cerr << why << "; playing in the console\n";
    }
    if (o.script.empty()) {
        // The log goes to the error stream, apart from the console's replies on the output.
        world.log().setEcho(&std::cerr);
        return done(runConsole(world, std::cin, std::cout));
    }
    // `script` holds a value here: the path is not empty, and a failed read has already returned
    // above.
    ScenarioRunner runner(world, o.script, std::cout);
    return done(runner.run(*script));
}

// The result of checkContent() is the starting code, and a problem in a settings file sets it to 1
// without returning, so one bad file does not hide problems in the next. A settings file that does
// not exist is skipped.
int check(const std::string& content) {
    const std::filesystem::path dir = content.empty() ? defaultContentDir() : std::filesystem::path(content);
    int code = checkContent(dir.string(), std::cout);
    // The simulated ad network's settings are content too.
    const std::filesystem::path ads = dir / "ads.json";
    std::error_code ec;
    if (std::filesystem::exists(ads, ec)) {
        // Loading the settings is the test itself, so it is done on a throwaway World that is
        // dropped at the end of the block.
        World scratch;
        const std::string problem = AdSdk::of(scratch).configureFile(ads.string());
        if (!problem.empty()) {
            std::cout << problem << "\n";
            code = 1;
        }
    }
    // So are the key bindings.
    const std::filesystem::path keys = dir / "input.json";
    if (std::filesystem::exists(keys, ec)) {
        World scratch;
        const std::string problem = Input::of(scratch).loadBindings(keys.string());
        if (!problem.empty()) {
            std::cout << problem << "\n";
            code = 1;
        }
    }
    // And the bounds of web requests.
    if (std::filesystem::exists(dir / "net.json", ec)) {
        World scratch;
        const std::string problem = scratch.web().configureFile((dir / "net.json").string());
        if (!problem.empty()) {
            std::cout << problem << "\n";
            code = 1;
        }
    }
    if (code == 0) std::cout << "content in " << dir.string() << " is clean\n";
    return code;
}

}  // namespace

int runCli(int argc, char** argv, const WindowPlayer& window) {
    registerAllTypes();
    CLI::App app{"robotcity: the game, its scenario runner and its content check"};
    // None or one: with no subcommand the parse succeeds and control reaches the default play at
    // the end.
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", kVersion);
    // An empty value would read as "not given" and quietly choose the default.
    const auto nonEmpty = [](const std::string& v) { return v.empty() ? std::string("an empty value") : std::string(); };

    PlayOptions playOptions;
    CLI::App* playCmd = app.add_subcommand("play", "play the game in the console, or run a scenario script");
    playCmd->add_option("--save", playOptions.save, "folder of the save file (kept)")->check(nonEmpty);
    playCmd->add_option("--content", playOptions.content, "content folder (default: ./content)")->check(nonEmpty);
    playCmd->add_option("--script", playOptions.script, "scenario script to run instead of the console")->check(nonEmpty);
    playCmd->add_flag("--window", playOptions.window, "play in the desktop window (default when a display is there)");
    playCmd->add_option("--size", playOptions.size, "window size WIDTHxHEIGHT (default 1280x720)");
    playCmd->add_flag("--fullscreen", playOptions.fullscreen, "the window fills the screen");
    playCmd->add_option("--screenshot", playOptions.screenshot, "draw the game, save this PNG and exit");
    playCmd->add_option("--after", playOptions.after,
                        "seconds of play before the screenshot: after scene 0 opens, or after the script's last line");
    playCmd->add_flag("--profile", playOptions.profile, "print the time of each phase of the frame at exit");

    std::string checkDir;
    CLI::App* checkCmd = app.add_subcommand("check", "check every content file");
    checkCmd->add_option("--content", checkDir, "content folder (default: ./content)")->check(nonEmpty);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version through this exception too; exit() prints their text
        // and returns 0 for them, and a nonzero code for real errors.
        return app.exit(e);
    }
    if (*playCmd) return play(playOptions, window, false);
    if (*checkCmd) return check(checkDir);
    // No subcommand: the game, in the window when there is a display.
    return play(PlayOptions{}, window, true);
}

}  // namespace rc
