/*
 * Hides the driving canvas when a "Player" collider enters and shows the get-out button only if
 * that worked.
 */
#include "forms/car_zone_park.h"

#include "common/display.h"
#include "engine/physics/physics.h"

namespace rc {

void CarZonePark::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "Player" && setShown(RCCCanvas, false)) setShown(RobotBtnOn, true);
}

void CarZonePark::describe(Describe<CarZonePark>& d) {
    d.field("RCCCanvas", &CarZonePark::RCCCanvas).field("RobotBtnOn", &CarZonePark::RobotBtnOn);
}

}  // namespace rc
