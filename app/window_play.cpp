/*
 * Opens a window on the game's world, then runs a script in it or loads scene 0, and finally takes
 * a screenshot if one was requested. Without script or screenshot, the window's own loop takes
 * over. nullopt means that the window did not open; later outcomes are exit codes.
 */
#include "app/window_play.h"

#include <iostream>

#include "app/game.h"
#include "app/scenario_runner.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "window/game_window.h"

namespace rc {

std::optional<int> playInWindow(Game& game, const WindowRequest& request, std::string& error) {
    World& world = game.world();
    WindowOptions options;
    options.width = request.width;
    options.height = request.height;
    options.fullscreen = request.fullscreen;
    options.hidden = !request.screenshot.empty();
    options.content = game.contentDir();
    options.sound = request.screenshot.empty();
    auto window = GameWindow::open(world, options, error);
    if (!window) return std::nullopt;

    int code = 0;
    bool open = true;
    if (request.scriptText) {
        // The script drives the game; the window shows every frame it runs.
        ScenarioRunner runner(world, request.script, std::cout);
        runner.setAfterFrame([&] {
            // Once pumpEvents() returns false it is not called again, but the script still runs to
            // its end.
            if (open) open = window->pumpEvents();
            window->render();
        });
        code = runner.run(*request.scriptText);
    } else {
        world.log().setEcho(&std::cerr);
        std::string loadError;
        if (!loadScene(world, "0", loadError)) {
            std::cerr << loadError << "\n";
            return 1;
        }
        if (request.screenshot.empty()) return window->run();
    }
    if (request.screenshot.empty()) return code;
    // These extra frames follow the script, so the picture shows the state it left, `after` later.
    for (int64_t i = 0, n = framesFor(request.after); i < n; ++i) window->frame(kFrameSeconds);
    std::string shotError;
    if (!window->screenshot(request.screenshot, shotError)) {
        std::cerr << shotError << "\n";
        // A script's own non-zero code wins over the failed screenshot.
        return code ? code : 1;
    }
    return code;
}

}  // namespace rc
