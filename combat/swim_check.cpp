/*
 * Swaps two sets of on-screen controls on water contacts: each stay call shows the swimming set
 * again, and leaving can restore the land set.
 */
#include "combat/swim_check.h"

#include "common/display.h"
#include "engine/physics/physics.h"
#include "kits/character/swimming_action.h"

namespace rc {

void SwimCheck::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag("Water")) return;
    setShown(MobileControls, false);
    setShown(SwimControls, true);
}

void SwimCheck::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Water")) return;
    // Leaving one water collider while still swimming must not bring the land controls back;
    // without a SwimmingAction the exit alone decides.
    if (auto* swim = getComponent<SwimmingAction>(); swim && swim->isSwimming) return;
    setShown(MobileControls, true);
    setShown(SwimControls, false);
}

void SwimCheck::describe(Describe<SwimCheck>& d) {
    d.field("MobileControls", &SwimCheck::MobileControls).field("SwimControls", &SwimCheck::SwimControls);
}

}  // namespace rc
