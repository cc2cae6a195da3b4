/*
 * Swaps the robot for a drivable car and back by moving and toggling objects already in the scene.
 * awake picks the robot and the button that match the chosen character, and both swaps depend on
 * those picks. Robot_to_Car leaves the last part of the change to handOverToVehicle, while
 * Car_to_Robot does its own in full. Both run as chains that stop at the first unset reference or
 * false result, and the steps already taken stay in place.
 */
#include "forms/spido_environment_cars.h"

#include "common/display.h"
#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/store/store.h"

namespace rc {

void SpidoEnvironmentCars::awake() {
    Player = byCharacter(PLayers);
    Robot_btn = byCharacter(RobotProfiles);
}

void SpidoEnvironmentCars::Robot_to_Car() {
    // The stored index and the in-use mark come before the reference check, so both change even
    // when Car or Player is unset and no swap follows.
    keys::CurrentCarInPlay.write(world().store(), Car_Active);
    setInUse(true);
    if (!Car || !Player) return;
    // The car takes the robot's position before he is sent to kParking; in the other order it
    // would appear at the parking place.
    Car->transform().setPosition(Player->transform().position());
    Car->setActive(true);
    Player->transform().setPosition(kParking);
    Player->setActive(false);
    if (!setShown(Car_Camera, true) || !setShown(CityCar, false) || !setShown(ArrowModel, false)) return;
    handOverToVehicle(*this);
}

void SpidoEnvironmentCars::Car_to_Robot() {
    if (!setShown(Car_Camera, false) || !setShown(Robot_btn, false)) return;
    setInUse(false);
    if (!Car || !CityCar || !Player || !Robot_Camera) return;
    // This is a reference to the live transform, so the reads below must come before the car is
    // moved away at the end. With the car at (10, 1, 20), the city car goes to (10, 0.5, 20) and
    // the robot to (10, 1, 23.5).
    const Transform& car = Car->transform();
    CityCar->transform().setPosition(car.position() - Vec3{0.f, kParkedBelow, 0.f});
    CityCar->setActive(true);
    Robot_Camera->setActive(true);
    if (!followOnMap(MiniMap, *Player)) return;
    Player->transform().setPosition(car.position() + Vec3{0.f, 0.f, kGetOutAlongZ});
    Player->transform().setRotation(car.rotation());
    Player->setActive(true);
    Robot_Camera->transform().setPosition(car.position());
    Robot_Camera->transform().setRotation(car.rotation());
    if (!passHealth(*Car, *Player)) return;
    setJoystickImages(world(), true);
    if (!setShown(Player_Canvas, true) || !setShown(Car_Canvas, false) || !setShown(CarBtn, false)) return;
    if (!setShown(HealthContainer, true) || !setShown(SpeedBoosters, true)) return;
    if (levelModeIs2() && !setShown(Playerfirebtn, true)) return;
    if (!setShown(Firebtn, false)) return;
    Car->setActive(false);
    // Measured from the city car just parked: (10, 0.5, 20) sends the drivable car to (70, 0.5,
    // 20).
    Car->transform().setPosition(CityCar->transform().position() + Vec3{kCarAwayAlongX, 0.f, 0.f});
}

void SpidoEnvironmentCars::describe(Describe<SpidoEnvironmentCars>& d) {
    using S = SpidoEnvironmentCars;
    d.field("PLayers", &S::PLayers)
        .field("Player", &S::Player)
        .field("Car", &S::Car)
        .field("Car_Active", &S::Car_Active)
        .field("RobotProfiles", &S::RobotProfiles)
        .field("Robot_btn", &S::Robot_btn)
        .field("Robot_Camera", &S::Robot_Camera)
        .field("CityCar", &S::CityCar)
        .field("CarBtn", &S::CarBtn)
        .field("Player_Canvas", &S::Player_Canvas)
        .field("Car_Canvas", &S::Car_Canvas)
        .field("Firebtn", &S::Firebtn)
        .field("Car_Camera", &S::Car_Camera)
        .field("ArrowModel", &S::ArrowModel)
        .global("vehicleNumber", &S::vehicleNumber)
        .field("MiniMap", &S::MiniMap)
        .field("Playerfirebtn", &S::Playerfirebtn)
        .field("HealthContainer", &S::HealthContainer)
        .field("SpeedBoosters", &S::SpeedBoosters)
        .op("Robot_to_Car", &S::Robot_to_Car)
        .op("Car_to_Robot", &S::Car_to_Robot);
}

}  // namespace rc
