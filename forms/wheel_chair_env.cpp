/*
 * Seats the robot in a wheelchair and gets him up again, with a trigger zone that drives the
 * prompt. Robot_to_Car swaps the background sound for FunSound, brings the chair to the robot and
 * passes on to handOverToVehicle; Car_to_Robot reverses this from wherever the chair ended. Both
 * stop at the first unset reference or false result without undoing earlier steps.
 */
#include "forms/wheel_chair_env.h"

#include "common/display.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "forms/car_button_on.h"

namespace rc {

void WheelChairEnv::awake() {
    Player = byCharacter(PLayers);
    Robot_btn = byCharacter(RobotProfiles);
    Sitonchair = byCharacter(SitonWheelChair);
}

// Both trigger handlers use one helper on the same button and differ only in the last flag: true
// while staying, false on leaving.
void WheelChairEnv::onTriggerStay(Collider& other) { promptWhilePlayerStays(Car_Button_ON, other, true); }
void WheelChairEnv::onTriggerExit(Collider& other) { promptWhilePlayerStays(Car_Button_ON, other, false); }
void WheelChairEnv::SkipWheelChair() { setShown(Car_Button_ON, false); }

void WheelChairEnv::Robot_to_Car() {
    // The sound switch and the interstitial request precede the FunSound check, so both happen
    // even when that reference is unset and the seating stops there.
    setBackgroundSound(false);
    askForInterstitial();
    if (!FunSound) return;
    FunSound->Play();
    setInUse(true);
    if (!Car || !Player) return;
    Car->transform().setPosition(Player->transform().position());
    Car->setActive(true);
    // The seated figure chosen in awake stands in for the robot, who is only moved away.
    // Car_to_Robot therefore has no need to activate him again.
    if (!setShown(Sitonchair, true)) return;
    Player->transform().setPosition(kParking);  // he stays active, unlike in the car
    if (!setShown(Car_Camera, true) || !setShown(CityCar, false)) return;
    handOverToVehicle(*this);
}

void WheelChairEnv::Car_to_Robot() {
    // Restored before the FunSound check, so an unset FunSound cannot keep the background sound
    // from being switched back on.
    setBackgroundSound(true);
    if (!FunSound) return;
    FunSound->Stop();
    if (!setShown(Car_Camera, false) || !setShown(Robot_btn, false)) return;
    setInUse(false);
    // The parked wheelchair is shown again but not moved, so it reappears where it was hidden.
    if (!setShown(CityCar, true)) return;
    if (!Player || !Car || !Robot_Camera) return;
    if (!followOnMap(MiniMap, *Player)) return;
    const Transform& chair = Car->transform();
    Player->transform().setPosition(chair.position() + Vec3{0.f, 0.f, kGetOutAlongZ});
    Player->transform().setRotation(chair.rotation());
    Robot_Camera->transform().setPosition(chair.position());
    Robot_Camera->transform().setRotation(chair.rotation());
    Robot_Camera->setActive(true);
    if (!passHealth(*Car, *Player)) return;
    setJoystickImages(world(), true);
    if (!setShown(Player_Canvas, true) || !setShown(Car_Canvas, false)) return;
    if (!setShown(HealthContainer, true) || !setShown(SpeedBoosters, true)) return;
    // The mode is tested first, so outside that mode Playerfirebtn is left alone and cannot end
    // the method.
    if (levelModeIs2() && !setShown(Playerfirebtn, true)) return;
    if (!setShown(Firebtn, false)) return;
    Car->setActive(false);
    if (!setShown(Sitonchair, false)) return;
    // The offset is from the parked wheelchair, not from where the ride ended. Parked at (5, 0, 8)
    // with the ride ending at (40, 0, 8), the chair goes to (65, 0, 8), while the robot gets up at
    // (40, 0, 11.5).
    Car->transform().setPosition(CityCar->transform().position() + Vec3{kChairAwayAlongX, 0.f, 0.f});
}

void WheelChairEnv::describe(Describe<WheelChairEnv>& d) {
    using S = WheelChairEnv;
    d.field("Car_Button_ON", &S::Car_Button_ON)
        .field("PLayers", &S::PLayers)
        .field("Player", &S::Player)
        .field("Car", &S::Car)
        .field("RobotProfiles", &S::RobotProfiles)
        .field("Robot_btn", &S::Robot_btn)
        .field("Robot_Camera", &S::Robot_Camera)
        .field("CityCar", &S::CityCar)
        .field("Player_Canvas", &S::Player_Canvas)
        .field("Car_Canvas", &S::Car_Canvas)
        .field("Firebtn", &S::Firebtn)
        .field("Car_Camera", &S::Car_Camera)
        .global("vehiclewheelchairNumber", &S::vehiclewheelchairNumber)
        .field("MiniMap", &S::MiniMap)
        .field("Playerfirebtn", &S::Playerfirebtn)
        .field("HealthContainer", &S::HealthContainer)
        .field("SpeedBoosters", &S::SpeedBoosters)
        .field("SitonWheelChair", &S::SitonWheelChair)
        .field("Sitonchair", &S::Sitonchair)
        .field("FunSound", &S::FunSound)
        .op("Robot_to_Car", &S::Robot_to_Car)
        .op("Car_to_Robot", &S::Car_to_Robot)
        .op("SkipWheelChair", &S::SkipWheelChair);
}

}  // namespace rc
