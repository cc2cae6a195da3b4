/*
 * Moves the hints along one stored stage number, which updates poll and taps advance.
 */
#include "frontend/hand_hints.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/store/store.h"

namespace rc {

void iap_hand_hint::update() {
    if (Hand_Image && keys::HandImage.read(world().store()) == stage_) Hand_Image->setActive(true);
}

void iap_hand_hint::Tap() {
    Store& store = world().store();
    // A tap on the bike hint at stage 1 stores 2; at stage 0 or 4 it stores nothing, so taps out
    // of turn neither skip nor rewind.
    if (keys::HandImage.read(store) == stage_) keys::HandImage.write(store, stage_ + 1);
    if (Hand_Image) Hand_Image->setActive(false);
}

void off_hand::update() {
    if (keys::HandImage.read(world().store()) == iap_hand_hint::kDone) gameObject().setActive(false);
}

}  // namespace rc
