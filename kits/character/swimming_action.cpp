#include "kits/character/swimming_action.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

namespace {

// A volume that was disabled, deactivated or destroyed leaves without an exit.
bool stillThere(const Ref<Collider>& w) {
    return w && w->isActiveAndEnabled() && w->gameObject().compareTag("Water");
}

}  // namespace

void SwimmingAction::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Water")) return;
    if (std::find(waters_.begin(), waters_.end(), &other) == waters_.end()) waters_.push_back(&other);
    refresh();
}

void SwimmingAction::onTriggerExit(Collider& other) {
    std::erase(waters_, Ref<Collider>(&other));
    refresh();
}

void SwimmingAction::refresh() {
    std::erase_if(waters_, [](const Ref<Collider>& w) { return !stillThere(w); });
    isSwimming = !waters_.empty();
}

void SwimmingAction::fixedUpdate() {
    if (!waters_.empty()) refresh();
}

void SwimmingAction::onDisable() {
    // Contacts end silently while we are off; they come back as enters.
    waters_.clear();
    isSwimming = false;
}

void SwimmingAction::describe(Describe<SwimmingAction>& d) {
    d.field("isSwimming", &SwimmingAction::isSwimming).field("swimSpeed", &SwimmingAction::swimSpeed);
}

}  // namespace rc
