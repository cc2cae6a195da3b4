// Reaching components of other subsystems the way the game's parts meet: by the
// name of a scene object and the name of a class, and class-wide values by name.
// Nothing here needs the other class's header, so a part that is missing from a
// scene (or from the build) is simply not found.
#pragma once

#include <string_view>

#include "engine/core/reflection.h"

namespace rc {

class World;

/// The first component on `o` whose class, or one of its bases, is named `type`.
Component* componentByTypeName(const GameObject& o, std::string_view type);
/// Runs `op` of the `type` component on the active object named `object`.
/// False (and nothing done) when the object, the component or the operation is missing.
bool callOnNamed(World& w, std::string_view object, std::string_view type, std::string_view op);
/// Adds `amount` (saturating) to the class-wide integer `name` of class `type`.
bool addToGlobalInt(std::string_view type, std::string_view name, int32_t amount);
/// The class-wide integer `name` of class `type`; 0 when there is none.
int32_t globalInt(std::string_view type, std::string_view name);
/// The class-wide bool `name` of class `type`; false when there is none.
bool globalBool(std::string_view type, std::string_view name);
/// Sets the class-wide bool `name` of class `type`; false when there is none.
bool setGlobalBool(std::string_view type, std::string_view name, bool value);

}  // namespace rc
