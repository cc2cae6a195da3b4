// The city car: getting in and out, the get-in zone, the stored car index.
#include "forms/spido_environment_cars.h"

#include "forms/car_button_on.h"
#include "tests/forms/forms_fixture.h"

namespace rc::test {
namespace {

// Builds the city car scene and starts it in the constructor, so each test begins with the hero
// and the robot button already picked. Fields that are read at creation can't be changed
// afterwards from a test body.
class CityCarTest : public FormsTest {
protected:
    CityCarTest() {
        // Inactive until the references below are set, as creation reads PLayers and
        // RobotProfiles.
        place = &obj("CityCarPlace", false);
        cityCar = &obj("CityCar", true, place);
        arrow = &obj("Arrow", true, place);
        getIn = &obj("CarButton", false);
        carFire = &obj("CarFire", false);
        car = &place->addComponent<SpidoEnvironmentCars>();
        for (GameObject* h : heroes) car->PLayers.push_back(h);
        car->Car = form;
        // The index that getting in should write to the store as CurrentCarInPlay.
        car->Car_Active = 1;
        car->RobotProfiles = perCharacter("Back");
        car->Robot_Camera = robotCam;
        car->CityCar = cityCar;
        car->CarBtn = getIn;
        car->Player_Canvas = robotUi;
        car->Car_Canvas = formUi;
        car->Firebtn = carFire;
        car->Car_Camera = formCam;
        car->ArrowModel = arrow;
        car->MiniMap = map;
        car->Playerfirebtn = fireButton;
        car->HealthContainer = healthGroup;
        car->SpeedBoosters = boosters;
        place->setActive(true);
        frame();
    }
    GameObject *place, *cityCar, *arrow, *getIn, *carFire;
    SpidoEnvironmentCars* car;
};

TEST_F(CityCarTest, GettingInStoresTheCarAndTakesTheRobotsWholeHealth) {
    EXPECT_EQ(car->Player.get(), &hero());
    EXPECT_EQ(car->Robot_btn.get(), car->RobotProfiles[kInPlay].get());
    // The car takes over this position without any lift, unlike the ride stations, which add 2.5
    // to the height.
    hero().transform().setPosition({4.f, 0.f, 9.f});
    form->transform().setEulerAngles({0.f, 30.f, 0.f});
    // Health is handed over as a whole number, so 12.6 arrives as 12.
    heroHealth(12.6f);
    car->Robot_to_Car();
    // The default of -1 tells a missing key apart from a stored index.
    EXPECT_EQ(keys::CurrentCarInPlay.read(world.store(), -1), 1);
    EXPECT_TRUE(drivingCar());
    EXPECT_EQ(form->transform().position(), Vec3(4.f, 0.f, 9.f));
    EXPECT_NEAR(form->transform().eulerAngles().y, 30.f, 1e-3);  // its rotation is kept
    EXPECT_TRUE(form->activeSelf());
    EXPECT_FLOAT_EQ(kit(*form).currentHealth, 12.f);
    EXPECT_EQ(hero().transform().position(), Form::kParking);
    // Here the robot is parked and also switched off. The ride stations and the wheelchair keep it
    // active at the parking spot.
    EXPECT_FALSE(hero().activeSelf());
    EXPECT_TRUE(formCam->activeSelf());
    EXPECT_FALSE(cityCar->activeSelf());
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(followed(), form);
    EXPECT_FALSE(robotCam->activeSelf());
    EXPECT_TRUE(joysticksOff());
    EXPECT_FALSE(robotUi->activeSelf());
    EXPECT_FALSE(fireButton->activeSelf());
    EXPECT_TRUE(formUi->activeSelf());
    EXPECT_TRUE(car->Robot_btn->activeSelf());
    EXPECT_TRUE(carFire->activeSelf());
    EXPECT_FALSE(healthGroup->activeSelf());
    EXPECT_FALSE(boosters->activeSelf());
}

TEST_F(CityCarTest, GettingOutParksTheCarWhereTheDriveEnded) {
    car->Robot_to_Car();
    // A place and heading unlike the starting ones, so each value below can be traced to the end
    // of the drive. The form itself is moved away on getting out, so robot and camera must be
    // placed from it before that.
    form->transform().setPosition({20.f, 1.f, -7.f});
    form->transform().setEulerAngles({0.f, 135.f, 0.f});
    kit(*form).setHealth(55);
    car->Car_to_Robot();
    EXPECT_EQ(SpidoEnvironmentCars::vehicleNumber, 0);
    // The parked model follows the drive in x and z and ends half a unit lower, at 0.5 where the
    // form had 1.
    EXPECT_EQ(cityCar->transform().position(), Vec3(20.f, 0.5f, -7.f));
    EXPECT_TRUE(cityCar->activeSelf());
    // The robot steps out 3.5 along the world's z axis: -7 + 3.5 = -3.5. The offset does not turn
    // with the car, as the heading of 135 degrees shows.
    EXPECT_EQ(hero().transform().position(), Vec3(20.f, 1.f, -3.5f));
    EXPECT_NEAR(hero().transform().eulerAngles().y, 135.f, 1e-3);
    EXPECT_TRUE(hero().activeSelf());
    // The camera gets the car's exact position and heading, without the robot's 3.5 offset.
    EXPECT_EQ(robotCam->transform().position(), Vec3(20.f, 1.f, -7.f));
    EXPECT_NEAR(robotCam->transform().eulerAngles().y, 135.f, 1e-3);
    EXPECT_TRUE(robotCam->activeSelf());
    EXPECT_FLOAT_EQ(kit(hero()).currentHealth, 55.f);
    EXPECT_EQ(followed(), &hero());
    EXPECT_TRUE(robotUi->activeSelf());
    EXPECT_FALSE(formUi->activeSelf());
    EXPECT_FALSE(formCam->activeSelf());
    EXPECT_FALSE(getIn->activeSelf());
    EXPECT_FALSE(car->Robot_btn->activeSelf());
    EXPECT_FALSE(carFire->activeSelf());
    EXPECT_FALSE(form->activeSelf());
    // The form is put 60 along x from the parked model: 20 + 60 = 80. Its height of 0.5 is the
    // model's, not the 1 it was driven at, so the model has to be placed first.
    EXPECT_EQ(form->transform().position(), Vec3(80.f, 0.5f, -7.f));
    EXPECT_TRUE(healthGroup->activeSelf());
    EXPECT_TRUE(boosters->activeSelf());
    EXPECT_FALSE(fireButton->activeSelf());  // mode 1
    EXPECT_FALSE(arrow->activeSelf());       // gone for good
    EXPECT_EQ(keys::CurrentCarInPlay.read(world.store(), -1), 1);  // the last car entered
}

TEST_F(CityCarTest, TheJoysticksComeBackEvenUnderAHiddenCanvas) {
    // The joystick images are switched back on one step before the robot's
    // canvas is shown: a look-up of shown objects would miss them.
    car->Robot_to_Car();
    car->Player_Canvas = {};  // stops right after the joysticks
    car->Car_to_Robot();
    // The canvas must still be hidden here. Otherwise the joystick check below would not prove
    // that hidden objects are found too.
    EXPECT_FALSE(robotUi->activeSelf());
    EXPECT_TRUE(joysticksOn());
}

// In mode 1 the button stays hidden after getting out; in mode 2 it returns. Getting in hides it
// in both.
TEST_F(CityCarTest, InMode2TheFireButtonComesBack) {
    LevelManager::levelMode = 2;
    car->Robot_to_Car();
    EXPECT_FALSE(fireButton->activeSelf());
    car->Car_to_Robot();
    EXPECT_TRUE(fireButton->activeSelf());
}

TEST_F(CityCarTest, TheGetInButtonIsUpWhileThePlayerStaysInTheZone) {
    // Attached to the parked model, so the zone disappears with it while the car is being driven.
    GameObject& zone = obj("GetInZone", true, cityCar);
    zone.addComponent<BoxCollider>().isTrigger = true;
    zone.addComponent<CarButtonON>().Car_Button_ON = getIn;
    hero().addComponent<SphereCollider>();
    // The zone was given no position of its own, so the origin lies inside it.
    hero().transform().setPosition({0.f, 0.f, 0.f});
    frame(4);
    EXPECT_TRUE(getIn->activeSelf());
    // This is where the zone differs from a ride station's prompt, which needs a new entry before
    // it shows again.
    getIn->setActive(false);  // hidden by hand: the next step in the zone shows it again
    frame(2);
    EXPECT_TRUE(getIn->activeSelf());
    hero().transform().setPosition({30.f, 0.f, 0.f});
    frame(2);
    EXPECT_FALSE(getIn->activeSelf());
}

}  // namespace
}  // namespace rc::test
