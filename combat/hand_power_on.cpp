/*
 * A player collider entering the trigger shows one entry of a button list, picked by character
 * index, and then destroys the pickup.
 */
#include "combat/hand_power_on.h"

#include "combat/combat_common.h"
#include "common/bounded.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

void Hand_PowerOn::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const int32_t c = characterIndex(world());
    if (c >= 0 && c <= 3)
        if (GameObject* b = objectAt(ArmPower_btns, c)) b->setActive(true);
    // Reached even when the index is outside 0 to 3 or has no entry, so the pickup is spent either
    // way.
    world().destroy(gameObject());
}

void Hand_PowerOn::describe(Describe<Hand_PowerOn>& d) { d.field("ArmPower_btns", &Hand_PowerOn::ArmPower_btns); }

}  // namespace rc
