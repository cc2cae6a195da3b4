/*
 * Passes the zone's stay and exit events to one shared helper that ignores colliders not tagged
 * "Player".
 */
#include "forms/car_button_on.h"

#include "common/display.h"
#include "engine/physics/physics.h"

namespace rc {

void promptWhilePlayerStays(const Ref<GameObject>& prompt, const Collider& other, bool staying) {
    if (other.gameObject().tag() == "Player") setShown(prompt, staying);
}

// Stay events repeat, so a prompt hidden by other code comes back while he remains.
void CarButtonON::onTriggerStay(Collider& other) { promptWhilePlayerStays(Car_Button_ON, other, true); }
void CarButtonON::onTriggerExit(Collider& other) { promptWhilePlayerStays(Car_Button_ON, other, false); }

}  // namespace rc
