// The command line of robotcity: `play` (window, console or script) and `check`.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace rc {

class Game;

/// How `play` is asked to use the desktop window.
struct WindowRequest {
    bool force = false;  ///< --window (or a screenshot): the window or an error
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string screenshot;  ///< PNG to write, then exit
    double after = 0;        ///< seconds of play before the screenshot
    std::string script;      ///< the script's file name (for its messages), with its text
    std::optional<std::string> scriptText;
};

/// Plays `game` in the window; nothing when no window could be opened (the
/// reason in `error`), else the exit code.
using WindowPlayer = std::function<std::optional<int>(Game& game, const WindowRequest& request, std::string& error)>;

/// Runs the program for these arguments and returns its exit code. Without a
/// window player, `play` has only the console and scripts.
int runCli(int argc, char** argv, const WindowPlayer& window = nullptr);

}  // namespace rc
