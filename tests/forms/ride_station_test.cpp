// The four ride stations: one station with per-class constants, so every case
// runs for each class.
#include "forms/ride_station.h"

#include <functional>

#include "tests/forms/forms_fixture.h"

namespace rc::test {
namespace {

// One row of constants per station class. The tests hold the station as a RideStation&, so
// whatever depends on the concrete type, such as creating the component, has to be captured here
// first.
struct StationClass {
    const char* name;
    const char* rideField;
    // Points at the class's own static VehNum, so it reads the live value, and its address also
    // tells one row from another.
    int32_t* number;
    int32_t riding;
    bool seated;
    std::function<RideStation&(GameObject&)> add;
};

// GoogleTest finds this by argument-dependent lookup and prints the class name in failure
// messages. Without it the parameter would appear as raw bytes.
void PrintTo(const StationClass& c, std::ostream* os) { *os << c.name; }

// Reads the constants from T and wraps the creation in a lambda without captures. A new station
// class needs the same static members and must convert to RideStation&.
template <class T>
StationClass stationClass(const char* rideField) {
    return {T::kTypeName, rideField, &T::VehNum, T::kRiding, T::kSeated,
            [](GameObject& o) -> RideStation& { return o.addComponent<T>(); }};
}

// Two rows share the ride field RedBat, so the field name can't identify a class. Tests that need
// the identity compare the number pointers.
const StationClass kClasses[] = {
    stationClass<Flying_Bat_Button>("RedBat"),
    stationClass<Flying_Car_Button>("RedBat"),
    stationClass<Flying_YelloBat_Button>("YellowBat"),
    stationClass<Flying_Chair_Button>("Chair"),
};

// Wires one complete station scene per row but leaves the zone inactive, so a test can still
// change fields or the store before it calls startLevel().
class RideStationTest : public FormsTest, public ::testing::WithParamInterface<StationClass> {
protected:
    RideStationTest() {
        // Stays inactive while the fields below are filled. The station picks its hero, button and
        // seat when it is created, and needs the lists by then.
        zone = &obj("Station", false);
        zone->transform().setPosition({5.f, 0.f, 5.f});
        zone->addComponent<BoxCollider>().isTrigger = true;
        panel = &obj("Prompt", false);
        parked = &obj("ParkedRide", true);
        height = &obj("HeightWarning", false, formUi).addComponent<Text>();
        // GetParam() may be used in the constructor, because GoogleTest sets the parameter before
        // it builds the fixture.
        station = &GetParam().add(*zone);
        station->Bat_Panel = panel;
        station->RedBatModel = parked;
        station->RobotCam = robotCam;
        station->RobotUI = robotUi;
        for (GameObject* h : heroes) station->PLayers.push_back(h);
        station->ride = form;
        station->RedBatUI = formUi;
        station->RedBatCam = formCam;
        station->MiniMap = map;
        station->RobotProfiles = perCharacter("Back");
        // Filled for the flying car too: the member is in the shared base even where the type
        // doesn't list the field. That lets the boarding test check that the car leaves its seats
        // hidden.
        station->SitonBatRobots = perCharacter("Seated", form);
        station->BatHeightText = height;
        station->HealthContainer = healthGroup;
        station->SpeedBoosters = boosters;
        station->PlayerGoliBtn = fireButton;
        // A position away from the origin, so that copying it to the ride's camera can be seen.
        robotCam->transform().setPosition({1.f, 3.f, -4.f});
    }
    /// The level starts: the station is created and picks by the character index.
    void startLevel() {
        // Activation alone is not enough: the frame lets the creation step run before a test looks
        // at the picks.
        zone->setActive(true);
        frame();
    }
    int32_t number() const { return *GetParam().number; }

    GameObject *zone, *panel, *parked;
    Text* height;
    RideStation* station;
};

TEST_P(RideStationTest, EachClassNamesItsFieldsAndKeepsItsOwnFormNumber) {
    const TypeInfo& t = station->type();
    EXPECT_EQ(t.name, GetParam().name);
    EXPECT_NE(t.field(GetParam().rideField), nullptr);
    // Each row must lack the two ride fields it doesn't use. A RedBat row, for example, is checked
    // for YellowBat and Chair being absent.
    for (const char* other : {"RedBat", "YellowBat", "Chair"}) {
        if (std::string(other) != GetParam().rideField) {
            EXPECT_EQ(t.field(other), nullptr) << other;
        }
    }
    // The flying car carries no seated robot: it has neither field.
    EXPECT_EQ(t.field("SitonBatRobots") != nullptr, GetParam().seated);
    EXPECT_EQ(t.field("SitOnbat") != nullptr, GetParam().seated);
    ASSERT_NE(t.global("VehNum"), nullptr);
    for (const char* op : {"RobottoBat", "BattoRobot", "SkipRideIn"}) EXPECT_NE(t.op(op), nullptr) << op;

    startLevel();
    station->RobottoBat();
    EXPECT_EQ(number(), GetParam().riding);
    // Boarding may change no other class's number. This relies on the others being 0 when the test
    // begins.
    for (const StationClass& c : kClasses) {
        if (c.number != GetParam().number) {
            EXPECT_EQ(*c.number, 0) << c.name;
        }
    }
    station->BattoRobot();
    EXPECT_EQ(number(), 0);
}

// Robot_btn and SitOnbat are entries of the per-character lists at index kInPlay. A class without
// a seat keeps SitOnbat null, although its list is filled.
TEST_P(RideStationTest, CreationPicksTheHeroButtonAndSeatByTheCharacterIndex) {
    startLevel();
    EXPECT_EQ(station->Player.get(), &hero());
    EXPECT_EQ(station->Robot_btn.get(), station->RobotProfiles[kInPlay].get());
    EXPECT_EQ(station->SitOnbat.get(), GetParam().seated ? station->SitonBatRobots[kInPlay].get() : nullptr);
}

TEST_P(RideStationTest, BoardingPutsTheRide2_5AboveAndLeavingPutsTheRobotAtTheRide) {
    startLevel();
    // A height other than 0 shows that the 2.5 is added to the robot's own height: 0.25 + 2.5 =
    // 2.75.
    hero().transform().setPosition({5.f, 0.25f, 5.f});
    // The fraction is dropped, not rounded: 37.9 reaches the ride as 37.
    heroHealth(37.9f);
    station->RobottoBat();
    EXPECT_EQ(form->transform().position(), Vec3(5.f, 2.75f, 5.f));
    EXPECT_TRUE(form->activeSelf());
    EXPECT_TRUE(formUi->activeSelf());
    EXPECT_TRUE(formCam->activeSelf());
    // The ride's camera takes over where the robot's camera was, so the view does not jump on
    // boarding.
    EXPECT_EQ(formCam->transform().position(), Vec3(1.f, 3.f, -4.f));
    EXPECT_EQ(hero().transform().position(), Form::kParking);
    EXPECT_TRUE(hero().activeSelf());  // parked, not hidden
    EXPECT_FLOAT_EQ(kit(*form).currentHealth, 37.f);
    EXPECT_EQ(followed(), form);
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_FALSE(robotCam->activeSelf());
    EXPECT_FALSE(robotUi->activeSelf());
    EXPECT_TRUE(joysticksOff());
    EXPECT_TRUE(station->Robot_btn->activeSelf());
    // Index 0 differs from kInPlay, so this catches code that shows the first button in place of
    // the picked one.
    EXPECT_FALSE(station->RobotProfiles[0]->activeSelf());
    EXPECT_EQ(station->SitonBatRobots[kInPlay]->activeSelf(), GetParam().seated);
    EXPECT_FALSE(healthGroup->activeSelf());
    EXPECT_FALSE(boosters->activeSelf());

    // Ride and camera get different places, so a mix-up between the two copies on leaving would
    // show. Leaving adds no height: the robot lands exactly where the ride is.
    form->transform().setPosition({-20.f, 30.f, 8.f});
    formCam->transform().setPosition({-20.f, 33.f, 2.f});
    // The robot must come back with the ride's 12, not with the health it boarded with.
    kit(*form).setHealth(12);
    station->BattoRobot();
    EXPECT_EQ(hero().transform().position(), Vec3(-20.f, 30.f, 8.f));
    EXPECT_EQ(robotCam->transform().position(), Vec3(-20.f, 33.f, 2.f));
    EXPECT_FLOAT_EQ(kit(hero()).currentHealth, 12.f);
    EXPECT_EQ(followed(), &hero());
    EXPECT_FALSE(form->activeSelf());
    EXPECT_FALSE(formUi->activeSelf());
    EXPECT_FALSE(formCam->activeSelf());
    EXPECT_FALSE(station->SitonBatRobots[kInPlay]->activeSelf());
    EXPECT_TRUE(robotCam->activeSelf());
    EXPECT_TRUE(robotUi->activeSelf());
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_TRUE(joysticksOn());
    EXPECT_FALSE(station->Robot_btn->activeSelf());
    EXPECT_TRUE(healthGroup->activeSelf());
    EXPECT_TRUE(boosters->activeSelf());
}

TEST_P(RideStationTest, ARobotBelowOneHealthBoardsARideThatDies) {
    startLevel();
    // Cut to a whole number, 0.9 becomes 0, so handing it over kills the ride at once. The death
    // must be counted a single time.
    heroHealth(0.9f);
    station->RobottoBat();
    EXPECT_TRUE(kit(*form).isDead);
    EXPECT_EQ(kit(*form).deathCount, 1);
}

// Above a height of 60 the ride is set back to 60 and the warning shows for that frame. From 61
// the first frame gives 60 with the text on; the second finds 60, which is not above the limit,
// and turns it off.
TEST_P(RideStationTest, TheCeilingPushesBackAndWarnsOnlyOnThoseFrames) {
    startLevel();
    station->RobottoBat();
    form->transform().setPosition({3.f, 61.f, -2.f});
    frame();
    EXPECT_EQ(form->transform().position(), Vec3(3.f, 60.f, -2.f));
    EXPECT_TRUE(height->gameObject().activeSelf());
    frame();  // exactly at 60 is not above it
    EXPECT_EQ(form->transform().position(), Vec3(3.f, 60.f, -2.f));
    EXPECT_FALSE(height->gameObject().activeSelf());
    // Half a unit over is enough, and the warning can come back after it was hidden.
    form->transform().setPosition({3.f, 60.5f, -2.f});
    frame();
    EXPECT_TRUE(height->gameObject().activeSelf());
    // No ride in use: nothing is checked.
    station->BattoRobot();
    form->transform().setPosition({3.f, 90.f, -2.f});
    frame();
    // Asks for visibility in the hierarchy because the text's own flag may still be on from the
    // last warning. Its parent, the ride's canvas, was hidden on leaving.
    EXPECT_FALSE(height->gameObject().activeInHierarchy());
    EXPECT_EQ(form->transform().position().y, 90.f);
}

TEST_P(RideStationTest, TheFireButtonIsTouchedOnlyInLevelMode2) {
    startLevel();
    for (int32_t mode : {1, 3, 4}) {
        SCOPED_TRACE(mode);
        LevelManager::levelMode = mode;
        // Both starting states are needed: with one alone, code that forces the button to that
        // state would pass unnoticed.
        for (bool shown : {true, false}) {
            fireButton->setActive(shown);
            station->RobottoBat();
            EXPECT_EQ(fireButton->activeSelf(), shown);
            station->BattoRobot();
            EXPECT_EQ(fireButton->activeSelf(), shown);
        }
    }
    // In mode 2 leaving shows the button, even though the last pass of the loop left it hidden.
    LevelManager::levelMode = 2;
    station->RobottoBat();
    EXPECT_FALSE(fireButton->activeSelf());
    station->BattoRobot();
    EXPECT_TRUE(fireButton->activeSelf());
}

TEST_P(RideStationTest, ThePromptFollowsThePlayersContactsOnly) {
    startLevel();
    GameObject& other = obj("Crate");
    // A body with another tag stands in the same trigger and must not raise the prompt.
    other.setTag("Enemy");
    other.addComponent<SphereCollider>();
    other.transform().setPosition({5.f, 0.f, 5.f});
    // Several frames, so that the physics step has run and reported the contact before the check.
    frame(3);
    EXPECT_FALSE(panel->activeSelf());
    // The hero gets a collider only now. Until then it could not touch the trigger, so the crate
    // was tested alone.
    hero().addComponent<SphereCollider>();
    hero().transform().setPosition({5.f, 0.f, 5.f});
    frame(3);
    EXPECT_TRUE(panel->activeSelf());
    station->SkipRideIn();
    EXPECT_FALSE(panel->activeSelf());
    frame(3);
    EXPECT_FALSE(panel->activeSelf());  // still inside: shown again only on a new entry
    // Moving out ends the contact, which is what makes the later return count as a new entry.
    hero().transform().setPosition({50.f, 0.f, 5.f});
    frame(3);
    EXPECT_FALSE(panel->activeSelf());
    hero().transform().setPosition({5.f, 0.f, 5.f});
    frame(3);
    EXPECT_TRUE(panel->activeSelf());
    // Riding and coming back leave the prompt to the contacts.
    station->RobottoBat();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_P(RideStationTest, AMissingSceneObjectStopsTheRideInAtThatStep) {
    startLevel();
    // Clearing one reference pins the order of boarding: the number is set and the parked model
    // hidden before the robot's canvas is needed, while the joysticks, the ride and the robot's
    // move come after it. Reordering those steps breaks this test.
    station->RobotUI = {};
    station->RobottoBat();
    EXPECT_EQ(number(), GetParam().riding);  // steps before it stay done
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_TRUE(joysticksOn());
    EXPECT_FALSE(form->activeSelf());
    EXPECT_NE(hero().transform().position(), Form::kParking);
}

// GoogleTest requires these suffixes to be unique and made of letters, digits and underscores, so
// kTypeName has to meet that for every row.
INSTANTIATE_TEST_SUITE_P(Classes, RideStationTest, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rc::test
