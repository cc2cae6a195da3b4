#include "app/cli.h"

#include "kits/ads/ad_sdk.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/console.h"
#include "app/game.h"
#include "game/game_registry.h"
#include "app/scenario_runner.h"
#include "engine/net/web_requests.h"
#include "engine/scene/content_check.h"
#include "engine/services/log.h"
#include "kits/ads/ad_sdk.h"

namespace rc {

namespace {

struct PlayOptions {
    std::string save;
    std::string content;
    std::string script;
};

/// The whole file; nothing when it is not a readable regular file.
std::optional<std::string> readFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    if (in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
    if (in.bad() || !text) return std::nullopt;
    return text.str();
}

int play(const PlayOptions& o) {
    GameOptions options;
    options.content = o.content.empty() ? defaultContentDir() : std::filesystem::path(o.content);
    if (!o.save.empty()) {
        options.save = o.save;
    } else if (o.script.empty()) {
        options.save = userDataDir();
        if (!options.save) std::cerr << "no HOME or XDG_DATA_HOME: progress is kept in memory only\n";
    }
    // A script that cannot start is a script error at its line 0.
    auto cannotStart = [&](const std::string& why) {
        if (o.script.empty()) std::cerr << why << "\n";
        else std::cout << o.script << ":0: " << why << "\n0 passed, 0 failed\n";
        return 2;
    };
    std::optional<std::string> script;
    if (!o.script.empty() && !(script = readFile(o.script))) return cannotStart("cannot read the script");
    options.openLinks = o.script.empty();
    std::string error;
    auto game = Game::create(options, error);
    if (!game) return cannotStart(error);
    if (o.script.empty()) {
        game->world().log().setEcho(&std::cerr);
        return runConsole(game->world(), std::cin, std::cout);
    }
    ScenarioRunner runner(game->world(), o.script, std::cout);
    return runner.run(*script);
}

int check(const std::string& content) {
    const std::filesystem::path dir = content.empty() ? defaultContentDir() : std::filesystem::path(content);
    int code = checkContent(dir.string(), std::cout);
    // The simulated ad network's settings are content too.
    const std::filesystem::path ads = dir / "ads.json";
    std::error_code ec;
    if (std::filesystem::exists(ads, ec)) {
        World scratch;
        const std::string problem = AdSdk::of(scratch).configureFile(ads.string());
        if (!problem.empty()) {
            std::cout << "ads.json: " << problem << "\n";
            code = 1;
        }
    }
    // So are the bounds of web requests.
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

int runCli(int argc, char** argv) {
    registerAllTypes();
    CLI::App app{"robotcity: the game, its scenario runner and its content check"};
    app.require_subcommand(1);

    PlayOptions playOptions;
    CLI::App* playCmd = app.add_subcommand("play", "play the game in the console, or run a scenario script");
    playCmd->add_option("--save", playOptions.save, "folder of the save file (kept)");
    playCmd->add_option("--content", playOptions.content, "content folder (default: ./content)");
    playCmd->add_option("--script", playOptions.script, "scenario script to run instead of the console");

    std::string checkDir;
    CLI::App* checkCmd = app.add_subcommand("check", "check every content file");
    checkCmd->add_option("--content", checkDir, "content folder (default: ./content)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (*playCmd) return play(playOptions);
    return check(checkDir);
}

}  // namespace rc
