// Small steps shared by the play-scene controller's operations: showing objects,
// texts, the joystick images, the ad calls by object name, the form numbers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/reflection.h"
#include "forms/flying_bat_button.h"
#include "forms/flying_car_button.h"
#include "forms/flying_chair_button.h"
#include "forms/flying_yello_bat_button.h"
#include "forms/spido_environment_cars.h"
#include "forms/wheel_chair_env.h"

namespace rc {

class Text;
class World;

/// Shows or hides `o`; false when it is missing (the caller stops there).
bool setShown(const Ref<GameObject>& o, bool on);
/// Puts `s` on the text element; false when it is missing.
bool setText(const Ref<Text>& t, const std::string& s);
/// Switches the drawing of the joystick images ("JoyStick1", "JoyStick2") on or off.
void setJoystickImages(World& w, bool on);

// The ad calls of the play scenes; false when the ad object or component is missing.
bool requestBigBanner(World& w);
bool hideBigBanner(World& w);
bool showInterstitial(World& w);
/// Sets the reward tag (when `tag` is not empty) and asks for a rewarded video.
bool showRewardedVideo(World& w, const std::string& tag = {});

// Form in use, by each form's own number.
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
