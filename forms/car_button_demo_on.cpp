/*
 * Reacts to a collider tagged "Player" by showing the button and, only if that succeeded, the
 * parking zone.
 */
#include "forms/car_button_demo_on.h"

#include "common/display.h"
#include "engine/physics/physics.h"

namespace rc {

void CarButtonDemoON::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "Player" && setShown(Car_Button_ON, true)) setShown(CarParkZone, true);
}

void CarButtonDemoON::describe(Describe<CarButtonDemoON>& d) {
    d.field("Car_Button_ON", &CarButtonDemoON::Car_Button_ON).field("CarParkZone", &CarButtonDemoON::CarParkZone);
}

}  // namespace rc
