/*
 * Moves a tutorial on by one step, once. Tap locks itself and schedules ShowJoystickHint, which
 * hides the first hint and then shows the later ones in order, stopping at the first object that
 * is missing.
 */
#include "frontend/swipe_area.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "common/display.h"

namespace rc {

void SwipeArea::Tap() {
    BoxCollider* area = getComponent<BoxCollider>();
    // The flag covers the rest of the frame, when the collider still exists and a second tap could
    // schedule the hint again.
    if (tapped_ || !area) return;
    tapped_ = true;  // the collider goes only at the end of the frame
    world().destroy(*area);
    invoke("ShowJoystickHint", kHintDelay);
}

void SwipeArea::ShowJoystickHint() {
    if (!setShown(HanddemoImage, false) || !setShown(JoystickHand, true) || !setShown(Joysticktext, true)) return;
    // The joystick images come on only after the joystick hand and text have been shown.
    setJoystickImages(world(), true);
    if (setShown(BuildingHand, true) && setShown(BuildingInst, true)) setShown(SkipBtn, true);
}

void SwipeArea::describe(Describe<SwipeArea>& d) {
    d.field("HanddemoImage", &SwipeArea::HanddemoImage)
        .field("JoystickHand", &SwipeArea::JoystickHand)
        .field("Joysticktext", &SwipeArea::Joysticktext)
        .field("BuildingHand", &SwipeArea::BuildingHand)
        .field("BuildingInst", &SwipeArea::BuildingInst)
        .field("SkipBtn", &SwipeArea::SkipBtn)
        .op("Tap", &SwipeArea::Tap)
        .op("ShowJoystickHint", &SwipeArea::ShowJoystickHint);
}

}  // namespace rc
