// A one-tap hint of the gameplay scene: the first tap on its area turns the
// swipe hint into the joystick and building hints, 2 s later.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class SwipeArea : public Component {
    RC_COMPONENT(SwipeArea, Component)
    Ref<GameObject> HanddemoImage;
    Ref<GameObject> JoystickHand;
    Ref<GameObject> Joysticktext;
    Ref<GameObject> BuildingHand;
    Ref<GameObject> BuildingInst;
    Ref<GameObject> SkipBtn;

    static constexpr double kHintDelay = 2.0;

    /// The first tap removes the area's box collider, so it reacts only once.
    void Tap();
    void ShowJoystickHint();
    static void describe(Describe<SwipeArea>& d);

private:
    bool tapped_ = false;
};

}  // namespace rc
