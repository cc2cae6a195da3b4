// `robotcity play` in the desktop window: the game from scene 0, a script shown
// as it runs, or a screenshot.
#pragma once

#include <optional>
#include <string>

#include "app/cli.h"

namespace rc {

/// The window player for runCli.
std::optional<int> playInWindow(Game& game, const WindowRequest& request, std::string& error);

}  // namespace rc
