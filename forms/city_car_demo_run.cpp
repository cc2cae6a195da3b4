/*
 * Trades places between the robot and the drivable car by hiding one side's objects and showing
 * the other's. RobotCarDemo starts the drive where the display car stood; CarRobotDemo ends it at
 * a fixed spot and brings up the swim hint. Both stop at the first missing object and keep the
 * changes already made.
 */
#include "forms/city_car_demo_run.h"

#include "common/display.h"
#include "engine/core/world.h"

namespace rc {

void CityCarDemoRun::RobotCarDemo() {
    for (auto* o : {&Robot, &CityCar, &RobotCam, &CarButton})
        if (!setShown(*o, false)) return;
    if (!Car) return;
    // CityCar is hidden by now but keeps its transform, and the loop has returned if it was
    // missing. Car is placed before it is activated, so it never shows at its old spot.
    Car->transform().setPosition(CityCar->transform().position());
    Car->transform().setRotation(CityCar->transform().rotation());
    Car->setActive(true);
    setShown(RCCCanv, true);
}

void CityCarDemoRun::CarRobotDemo() {
    if (!setShown(RobotCam, true)) return;
    for (auto* o : {&Car, &RCCCanv, &TransfertoRobot})
        if (!setShown(*o, false)) return;
    if (!Robot) return;
    Robot->transform().setPosition(kGetOut);
    Robot->setActive(true);
    setJoystickImages(world(), true);
    if (setShown(JoystickHand, true)) setShown(Swimtext, true);
}

void CityCarDemoRun::describe(Describe<CityCarDemoRun>& d) {
    using S = CityCarDemoRun;
    d.field("CityCar", &S::CityCar)
        .field("Car", &S::Car)
        .field("Robot", &S::Robot)
        .field("RCCCanv", &S::RCCCanv)
        .field("RobotCam", &S::RobotCam)
        .field("CarButton", &S::CarButton)
        .field("TransfertoRobot", &S::TransfertoRobot)
        .field("JoystickHand", &S::JoystickHand)
        .field("Swimtext", &S::Swimtext)
        .op("RobotCarDemo", &S::RobotCarDemo)
        .op("CarRobotDemo", &S::CarRobotDemo);
}

}  // namespace rc
