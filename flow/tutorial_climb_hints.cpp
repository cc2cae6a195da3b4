/*
 * Ties the tutorial's hints to the climbing action on the same object. The hooks made in awake
 * call climbBegins, which hides the building hint and schedules Joystickfalse, and climbEnds,
 * which removes the building and moves this object to the car. Each of these steps stops at the
 * first object that cannot be shown or hidden.
 */
#include "flow/tutorial_climb_hints.h"

#include "engine/core/world.h"
#include "common/display.h"
#include "kits/character/climbing_action.h"

namespace rc {

void TutorialClimbHints::awake() {
    ClimbingAction* climb = getComponent<ClimbingAction>();
    if (!climb) return;
    climb->onClimbBeginHooks.connect(*this, [this] { climbBegins(); });
    climb->onClimbEndHooks.connect(*this, [this] { climbEnds(); });
}

void TutorialClimbHints::climbBegins() {
    if (!setShown(TouchBuilidingText, false)) return;
    if (!setShown(BuildingHand, false)) return;
    // The string has to match the name under which describe registers the method.
    invoke("Joystickfalse", kJoystickHintDelay);
}

void TutorialClimbHints::Joystickfalse() {
    if (!setShown(JoystickHand, false)) return;
    if (!setShown(Joysticktext, false)) return;
    setJoystickImages(world(), false);
    setShown(JumpClimb, true);
}

void TutorialClimbHints::climbEnds() {
    if (!Building) return;
    world().destroy(*Building);
    if (!setShown(JumpClimb, false)) return;
    if (!setShown(CityCar, true)) return;
    // CityCar is known to exist here, since showing it succeeded. A car at z = 20 puts the hero at
    // z = 12.5, with the car's x and y.
    transform().setPosition(CityCar->transform().position() - Vec3{0.f, 0.f, kBeforeCar});
}

void TutorialClimbHints::describe(Describe<TutorialClimbHints>& d) {
    d.field("JumpClimb", &TutorialClimbHints::JumpClimb)
        .field("CityCar", &TutorialClimbHints::CityCar)
        .field("Building", &TutorialClimbHints::Building)
        .field("TouchBuilidingText", &TutorialClimbHints::TouchBuilidingText)
        .field("BuildingHand", &TutorialClimbHints::BuildingHand)
        .field("JoystickHand", &TutorialClimbHints::JoystickHand)
        .field("Joysticktext", &TutorialClimbHints::Joysticktext)
        .op("Joystickfalse", &TutorialClimbHints::Joystickfalse);
}

}  // namespace rc
