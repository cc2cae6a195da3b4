// Which form the hero is in, read from each form's own class-wide number
// (all 0: the robot on foot).
#pragma once

#include "forms/ride_station.h"
#include "forms/spido_environment_cars.h"
#include "forms/wheel_chair_env.h"

namespace rc {

inline bool drivingCar() { return SpidoEnvironmentCars::vehicleNumber == SpidoEnvironmentCars::kDriving; }
/// As the controller reads it: only the car's number tells (a ride leaves it at 0).
inline bool onFoot() { return SpidoEnvironmentCars::vehicleNumber == 0; }
inline bool ridingRedBat() { return Flying_Bat_Button::VehNum == Flying_Bat_Button::kRiding; }
inline bool inWheelchair() { return WheelChairEnv::vehiclewheelchairNumber == WheelChairEnv::kSeated; }
inline bool ridingFlyCar() { return Flying_Car_Button::VehNum == Flying_Car_Button::kRiding; }
inline bool ridingYellowBat() { return Flying_YelloBat_Button::VehNum == Flying_YelloBat_Button::kRiding; }
inline bool ridingFlyChair() { return Flying_Chair_Button::VehNum == Flying_Chair_Button::kRiding; }
/// Every form number back to 0: the robot on foot.
void clearFormNumbers();

}  // namespace rc
