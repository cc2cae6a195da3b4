/*
 * Swaps the robot for a ride and back, with one implementation for four stations. The trigger zone
 * shows the offer panel; RobottoBat then brings in the ride and parks the robot, and BattoRobot
 * reverses that. Health, camera position and map target travel with the player both ways. While
 * the ride is active, lateUpdate keeps it under a ceiling.
 */
#include "forms/ride_station.h"

#include "common/display.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"

namespace rc {

void RideStation::awake() {
    // The character is resolved once, here. A list too short for the index leaves the reference
    // empty, and the swaps stop when they reach it.
    Player = byCharacter(PLayers);
    if (seated_) SitOnbat = byCharacter(SitonBatRobots);
    Robot_btn = byCharacter(RobotProfiles);
}

void RideStation::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "Player") setShown(Bat_Panel, true);
}

void RideStation::onTriggerExit(Collider& other) {
    if (other.gameObject().tag() == "Player") setShown(Bat_Panel, false);
}

void RideStation::SkipRideIn() { setShown(Bat_Panel, false); }

void RideStation::RobottoBat() {
    setBackgroundSound(false);
    askForInterstitial();
    // Set before the first step that can stop, so the ride counts as in use even if a missing part
    // cuts the swap short.
    setInUse(true);
    if (!setShown(RedBatModel, false) || !setShown(RobotCam, false) || !setShown(RobotUI, false)) return;
    setJoystickImages(world(), false);
    if (levelModeIs2() && !setShown(PlayerGoliBtn, false)) return;
    if (!ride || !Player) return;
    // Has to read the robot's position before he is sent to kParking further down, or the ride
    // would appear there.
    ride->transform().setPosition(Player->transform().position() + Vec3{0.f, kRideAbove, 0.f});
    ride->setActive(true);
    if (seated_ && !setShown(SitOnbat, true)) return;
    if (!setShown(RedBatUI, true) || !RedBatCam) return;
    // RobotCam is already hidden, but its position still holds, so the ride's view begins where
    // the robot's ended.
    RedBatCam->transform().setPosition(RobotCam->transform().position());
    RedBatCam->setActive(true);
    Player->transform().setPosition(kParking);
    // Runs after the ride is active and the robot is parked; a failure here leaves the map
    // following its old target.
    if (!passHealth(*Player, *ride)) return;
    if (!followOnMap(MiniMap, *ride)) return;
    if (!setShown(Robot_btn, true) || !setShown(HealthContainer, false)) return;
    setShown(SpeedBoosters, false);
}

void RideStation::BattoRobot() {
    setBackgroundSound(true);
    setInUse(false);
    if (!setShown(RedBatModel, true) || !setShown(RobotUI, true)) return;
    setJoystickImages(world(), true);
    if (levelModeIs2() && !setShown(PlayerGoliBtn, true)) return;
    if (!ride || !Player) return;
    // The robot comes back exactly where the ride is, without the kRideAbove offset used on the
    // way in.
    Player->transform().setPosition(ride->transform().position());
    ride->setActive(false);
    if (seated_ && !setShown(SitOnbat, false)) return;
    if (!setShown(RedBatUI, false) || !RobotCam || !RedBatCam) return;
    RobotCam->transform().setPosition(RedBatCam->transform().position());
    RobotCam->setActive(true);
    RedBatCam->setActive(false);
    // The ride is inactive by now, yet its controller can still be read, so health lost while
    // riding carries over to the robot.
    if (!passHealth(*ride, *Player)) return;
    if (!followOnMap(MiniMap, *Player)) return;
    if (!setShown(Robot_btn, false) || !setShown(HealthContainer, true)) return;
    setShown(SpeedBoosters, true);
}

void RideStation::lateUpdate() {
    // An inactive ride is left alone, and so is the height text.
    if (!ride || !ride->activeInHierarchy()) return;
    Transform& t = ride->transform();
    Vec3 p = t.position();
    // Only the height is clamped; x and z stay. A ride exactly at kCeiling is not pushed back, so
    // the text shows just in frames where it rose above.
    const bool pushedBack = p.y > kCeiling;
    if (pushedBack) {
        p.y = kCeiling;
        t.setPosition(p);
    }
    if (BatHeightText) BatHeightText->gameObject().setActive(pushedBack);
}

// The stations share the member `ride` but expose it under their own field name, such as
// "YellowBat" or "Chair", passed as `rideField`.
template <class T>
void RideStation::describeStation(Describe<T>& d, const char* rideField) {
    using S = RideStation;
    d.field("Bat_Panel", &S::Bat_Panel)
        .field("RedBatModel", &S::RedBatModel)
        .field("RobotCam", &S::RobotCam)
        .field("RobotUI", &S::RobotUI)
        .field("PLayers", &S::PLayers)
        .field("Player", &S::Player)
        .field(rideField, &S::ride)
        .field("RedBatUI", &S::RedBatUI)
        .field("RedBatCam", &S::RedBatCam)
        .field("MiniMap", &S::MiniMap)
        .global("VehNum", &T::VehNum)
        .field("RobotProfiles", &S::RobotProfiles)
        .field("Robot_btn", &S::Robot_btn);
    // Decided at compile time from the station's kSeated; stations without a seated robot do not
    // expose these two fields.
    if constexpr (T::kSeated) d.field("SitonBatRobots", &S::SitonBatRobots).field("SitOnbat", &S::SitOnbat);
    d.field("BatHeightText", &S::BatHeightText)
        .field("HealthContainer", &S::HealthContainer)
        .field("SpeedBoosters", &S::SpeedBoosters)
        .field("PlayerGoliBtn", &S::PlayerGoliBtn)
        .op("RobottoBat", &S::RobottoBat)
        .op("BattoRobot", &S::BattoRobot)
        .op("SkipRideIn", &S::SkipRideIn);
}

void Flying_Bat_Button::describe(Describe<Flying_Bat_Button>& d) { describeStation(d, "RedBat"); }
void Flying_Car_Button::describe(Describe<Flying_Car_Button>& d) { describeStation(d, "RedBat"); }
void Flying_YelloBat_Button::describe(Describe<Flying_YelloBat_Button>& d) { describeStation(d, "YellowBat"); }
void Flying_Chair_Button::describe(Describe<Flying_Chair_Button>& d) { describeStation(d, "Chair"); }

}  // namespace rc
