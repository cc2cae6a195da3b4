// Showing and hiding what a component's scene settings point at. A missing
// setting reads as false so the caller can stop at that step.
#pragma once

#include <string>

#include "engine/core/handle.h"

namespace rc {

class GameObject;
class Text;
class World;

/// Shows or hides `o`; false when it is missing (the caller stops there).
bool setShown(const Ref<GameObject>& o, bool on);
/// Puts `s` on the text element; false when it is missing.
bool setText(const Ref<Text>& t, const std::string& s);
/// Switches the drawing of the joystick images ("JoyStick1", "JoyStick2") on or off,
/// shown or not.
void setJoystickImages(World& w, bool on);

}  // namespace rc
