/*
 * Converts pointer offsets to an axis and carries the knob along until release.
 */
#include "engine/input/touch_joystick.h"

#include <cmath>

#include "engine/ui/canvas.h"

namespace rc {

Vec2 TouchJoystick::drag(Vec2 p, Vec2 centre) {
    Vec2 offset = p - centre;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) offset = Vec2{0.f};
    const float r = radius > 0.f ? radius : 1.f;
    const float len = glm::length(offset);
    // With radius 80, an offset of (160, 0) becomes (80, 0), giving axis (1, 0).
    if (len > r) offset *= r / len;
    if (RectTransform* rt = knob ? knob->getComponent<RectTransform>() : nullptr) {
        // Saved once per drag, since later calls find the knob already moved.
        if (!knobHome_) knobRest_ = rt->position;
        knobHome_ = true;
        rt->position = knobRest_ + offset;
    }
    return offset / r;
}

void TouchJoystick::release() {
    if (RectTransform* rt = knob ? knob->getComponent<RectTransform>() : nullptr; rt && knobHome_)
        rt->position = knobRest_;
    knobHome_ = false;
}

}  // namespace rc
