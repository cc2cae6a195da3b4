// A parked city car the robot can take over: its get-in button swaps the robot
// for the drivable car (camera, canvases, minimap target, health, the stored
// car index), the back-to-robot button swaps back and parks the city car where
// the drive ended.
#pragma once

#include <cstdint>
#include <vector>

#include "forms/form.h"

namespace rc {

class SpidoEnvironmentCars : public Form {
    RC_COMPONENT(SpidoEnvironmentCars, Form)
    static inline int32_t vehicleNumber = 0;
    static constexpr int32_t kDriving = 1;

    // ---- scene settings, in declaration order ----
    std::vector<Ref<GameObject>> PLayers;
    Ref<GameObject> Player;  // chosen on creation
    Ref<GameObject> Car;
    int32_t Car_Active = 0;
    std::vector<Ref<GameObject>> RobotProfiles;
    Ref<GameObject> Robot_btn;  // chosen on creation
    Ref<GameObject> Robot_Camera;
    Ref<GameObject> CityCar;
    Ref<GameObject> CarBtn;
    Ref<GameObject> Player_Canvas;
    Ref<GameObject> Car_Canvas;
    Ref<GameObject> Firebtn;
    Ref<GameObject> Car_Camera;
    Ref<GameObject> ArrowModel;
    Ref<GameObject> MiniMap;
    Ref<GameObject> Playerfirebtn;
    Ref<GameObject> HealthContainer;
    Ref<GameObject> SpeedBoosters;

    /// The parked car stands this much lower than the drivable car's origin.
    static constexpr float kParkedBelow = 0.5f;
    /// The robot gets out this far along world z from the car.
    static constexpr float kGetOutAlongZ = 3.5f;
    /// The drivable car waits this far along world x from the parked one.
    static constexpr float kCarAwayAlongX = 60.f;

    SpidoEnvironmentCars() : Form(vehicleNumber, kDriving) {}
    void awake() override;
    void Robot_to_Car();
    void Car_to_Robot();
    static void describe(Describe<SpidoEnvironmentCars>& d);
};

}  // namespace rc
