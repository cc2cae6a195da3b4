// Text typed out letter by letter with a tick per letter, for the mission
// statement and the story interlude.
#pragma once

#include <functional>
#include <string>

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;
class Text;
class World;

/// Appends `text` to what `display` shows, one letter at a time: each letter
/// plays `tick` from its start and is followed by `pause` game seconds. A letter
/// outside the 16-bit range counts as two, as it does in a 16-bit string. Then
/// `done` runs (at once for an empty text). Start it with startRoutine.
Routine typeText(World& world, Ref<Text> display, Ref<AudioSource> tick, std::string text, double pause,
                 std::function<void()> done);

}  // namespace rc
