/*
 * Calls CanceRevive when a collider tagged Player enters and MF is set.
 */
#include "flow/mission_fail.h"

#include "engine/physics/physics.h"

namespace rc {

void mission_fail::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player") && MF) MF->CanceRevive();
}

}  // namespace rc
