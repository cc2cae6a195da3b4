// The interactive console of `robotcity play`: the game advances only when a
// command asks for it, so a session is as repeatable as a script.
#pragma once

#include <iosfwd>
#include <string>

namespace rc {

class World;

/// What the player sees now: the scene, then each visible panel with the texts
/// and buttons in it. A panel is an active object with a Canvas, or an active
/// object with an Image directly under one; an element belongs to its nearest
/// panel above it.
std::string look(World& world);

/// Loads scene 0, then reads `look`, `press NAME`, `wait SECONDS`, `quit` from
/// `in` until `quit`, the end of input or the game asking to quit. Returns the
/// exit code.
int runConsole(World& world, std::istream& in, std::ostream& out);

}  // namespace rc
