/*
 * Copies only the position, not the rotation, of the followed object in each fixed step; while
 * neither state check holds, the last Target stays in use.
 */
#include "combat/target_its.h"

#include "engine/core/world.h"
#include "forms/form_numbers.h"

namespace rc {

void Target_ITS::fixedUpdate() {
    if (onFoot())
        Target = Robot_cam;
    else if (drivingCar())
        Target = world().findWithTag("CarCam");
    if (Target) transform().setPosition(Target->transform().position());
}

void Target_ITS::describe(Describe<Target_ITS>& d) {
    d.field("Robot_cam", &Target_ITS::Robot_cam).field("Target", &Target_ITS::Target);
}

}  // namespace rc
