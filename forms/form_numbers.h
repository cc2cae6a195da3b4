// Which form the hero is in, read from each form's own class-wide number
// (all 0: the robot on foot).
#pragma once

#include "forms/flying_bat_button.h"
#include "forms/flying_car_button.h"
#include "forms/flying_chair_button.h"
#include "forms/flying_yello_bat_button.h"
#include "forms/spido_environment_cars.h"
#include "forms/wheel_chair_env.h"

namespace rc {

inline bool drivingCar() { return SpidoEnvironmentCars::vehicleNumber == 1; }
inline bool onFoot() { return SpidoEnvironmentCars::vehicleNumber == 0; }
inline bool ridingRedBat() { return Flying_Bat_Button::VehNum == 2; }
inline bool inWheelchair() { return WheelChairEnv::vehiclewheelchairNumber == 3; }
inline bool ridingFlyCar() { return Flying_Car_Button::VehNum == 4; }
inline bool ridingYellowBat() { return Flying_YelloBat_Button::VehNum == 5; }
inline bool ridingFlyChair() { return Flying_Chair_Button::VehNum == 6; }
/// Every form number back to 0: the robot on foot.
void clearFormNumbers();

}  // namespace rc
