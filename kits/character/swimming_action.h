// The swimming action of the hero: swimming while inside at least one trigger
// tagged "Water". Put it before any game component on the same object that reads
// isSwimming when the hero leaves water, so the flag is already up to date.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class SwimmingAction : public Component {
    RC_COMPONENT(SwimmingAction, Component)
    /// True while inside a "Water" trigger.
    bool isSwimming = false;
    /// Free-movement speed while swimming.
    float swimSpeed = 2.f;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void fixedUpdate() override;
    void onDisable() override;
    static void describe(Describe<SwimmingAction>& d);

private:
    void refresh();
    std::vector<Ref<Collider>> waters_;  // water triggers the hero is inside
};

}  // namespace rc
