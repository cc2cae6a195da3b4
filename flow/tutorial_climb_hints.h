// The first-run tutorial's hints around the hero's climbing action: the building
// hint goes when a climb begins, the joystick hint a little later; when the climb
// ends the building goes and the hero is put before the demo car.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class TutorialClimbHints : public Component {
    RC_COMPONENT(TutorialClimbHints, Component)
    Ref<GameObject> JumpClimb;
    Ref<GameObject> CityCar;
    Ref<GameObject> Building;
    Ref<GameObject> TouchBuilidingText;
    Ref<GameObject> BuildingHand;
    Ref<GameObject> JoystickHand;
    Ref<GameObject> Joysticktext;

    /// How far before the demo car the hero lands after the climb (world z).
    static constexpr float kBeforeCar = 7.5f;
    static constexpr double kJoystickHintDelay = 2.5;

    void awake() override;
    void Joystickfalse();
    static void describe(Describe<TutorialClimbHints>& d);

private:
    void climbBegins();
    void climbEnds();
};

}  // namespace rc
