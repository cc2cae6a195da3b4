// The first-run tutorial's car lesson: the robot gets into the demo car and, once
// it is parked in the parking zone, back out. Nothing of play changes: no health
// is passed and no form number is set.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class CityCarDemoRun : public Component {
    RC_COMPONENT(CityCarDemoRun, Component)
    Ref<GameObject> CityCar;
    Ref<GameObject> Car;
    Ref<GameObject> Robot;
    Ref<GameObject> RCCCanv;
    Ref<GameObject> RobotCam;
    Ref<GameObject> CarButton;
    Ref<GameObject> TransfertoRobot;
    Ref<GameObject> JoystickHand;
    Ref<GameObject> Swimtext;

    /// Where the robot stands after leaving the demo car.
    static inline const Vec3 kGetOut{29.2f, -1.45f, 128.5f};

    void RobotCarDemo();
    void CarRobotDemo();
    static void describe(Describe<CityCarDemoRun>& d);
};

}  // namespace rc
