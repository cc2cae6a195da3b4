#include "frontend/hand_hints.h"

#include "engine/core/world.h"
#include "engine/store/store.h"

namespace rc {

void iap_hand_hint::update() {
    if (Hand_Image && world().store().getInt(kStageKey, 0) == stage_) Hand_Image->setActive(true);
}

void iap_hand_hint::Tap() {
    Store& store = world().store();
    if (store.getInt(kStageKey, 0) == stage_) store.setInt(kStageKey, stage_ + 1);
    if (Hand_Image) Hand_Image->setActive(false);
}

void off_hand::update() {
    if (world().store().getInt(iap_hand_hint::kStageKey, 0) == iap_hand_hint::kDone) gameObject().setActive(false);
}

}  // namespace rc
