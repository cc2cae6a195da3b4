// An on-screen joystick: a drag that starts on it becomes the movement axis
// (see Input), and its knob follows the finger within the radius.
#pragma once

#include "engine/core/reflection.h"
#include "engine/media/field_kinds.h"

namespace rc {

class TouchJoystick : public Component {
    RC_COMPONENT(TouchJoystick, Component)
    /// Moved with the drag (its RectTransform's position); may be empty.
    Ref<GameObject> knob;
    /// Canvas units from the centre at which the axis is full.
    float radius = 80.f;

    /// The axis for a pointer at `p` (canvas units) with the joystick's centre at
    /// `centre`: the offset over the radius, cut to length 1. Moves the knob.
    Vec2 drag(Vec2 p, Vec2 centre);
    /// The drag ended: the knob goes back.
    void release();
    static void describe(Describe<TouchJoystick>& d) {
        d.field("knob", &TouchJoystick::knob).field("radius", &TouchJoystick::radius);
    }

private:
    bool knobHome_ = false;
    Vec2 knobRest_{0.f};
};

}  // namespace rc
