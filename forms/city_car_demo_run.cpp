#include "forms/city_car_demo_run.h"

#include "common/display.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

namespace {
bool isPlayer(const Collider& c) { return c.gameObject().tag() == "Player"; }
}  // namespace

void CityCarDemoRun::RobotCarDemo() {
    for (auto* o : {&Robot, &CityCar, &RobotCam, &CarButton})
        if (!setShown(*o, false)) return;
    if (!Car) return;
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

void CarButtonDemoON::onTriggerEnter(Collider& other) {
    if (isPlayer(other) && setShown(Car_Button_ON, true)) setShown(CarParkZone, true);
}

void CarButtonDemoON::describe(Describe<CarButtonDemoON>& d) {
    d.field("Car_Button_ON", &CarButtonDemoON::Car_Button_ON).field("CarParkZone", &CarButtonDemoON::CarParkZone);
}

void CarZonePark::onTriggerEnter(Collider& other) {
    if (isPlayer(other) && setShown(RCCCanvas, false)) setShown(RobotBtnOn, true);
}

void CarZonePark::describe(Describe<CarZonePark>& d) {
    d.field("RCCCanvas", &CarZonePark::RCCCanvas).field("RobotBtnOn", &CarZonePark::RobotBtnOn);
}

}  // namespace rc
