// The steering-scheme buttons and the bike switch.
#include "forms/handle_rcc_control.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "forms/bike_switch.h"
#include "game/game_registry.h"
#include "kits/bike/bike.h"
#include "kits/car/car_controller.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Sets up four buttons that reach CallControlFunction through their click bindings, so a press
// takes the same path as in the game: the button is selected, the bound method is called with its
// number, and the control recolours the list.
class SteeringSchemeTest : public WorldTest {
protected:
    SteeringSchemeTest() {
        registerAllTypes();  // button bindings name their class
        GameObject& panel = world.createObject("Controls");
        control = &panel.addComponent<HandleRCCControl>();
        for (int i = 0; i < 4; ++i) {
            GameObject& b = world.createObject("Scheme" + std::to_string(i), &panel);
            b.addComponent<Image>();
            // The bound argument equals the button's place in `Buttons`, which lets a test use one
            // number for both the button and the scheme.
            b.addComponent<Button>().onClick.push_back({&panel, "HandleRCCControl", "CallControlFunction", Value(i)});
            control->Buttons.push_back(&b);
        }
        // The scheme is a static of the car controller, so it is reset before and after each test.
        CarController::mobileController = 0;
    }
    ~SteeringSchemeTest() override { CarController::mobileController = 0; }
    Color colorOf(int i) const { return control->Buttons[static_cast<size_t>(i)]->getComponent<Image>()->color; }

    HandleRCCControl* control;
};

TEST_F(SteeringSchemeTest, ExactlyThePressedButtonTurnsRed) {
    // The order starts away from the initial scheme 0 and returns to it second, so each press has
    // to change the value and also take the colour off the button before it.
    for (int pressed : {2, 0, 3, 1}) {
        SCOPED_TRACE(pressed);
        control->Buttons[static_cast<size_t>(pressed)]->getComponent<Button>()->press();
        EXPECT_EQ(CarController::mobileController, pressed);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(colorOf(i), i == pressed ? HandleRCCControl::kChosen : HandleRCCControl::kOther);
    }
}

TEST_F(SteeringSchemeTest, AnUnknownSchemeKeepsTheSchemeAndColoursByTheSelection) {
    control->Buttons[1]->getComponent<Button>()->press();
    // There are only schemes 0 to 3, so 9 changes nothing. Button 1 is still the selected object
    // from the press and keeps its colour.
    control->CallControlFunction(9);
    EXPECT_EQ(CarController::mobileController, 1);
    EXPECT_EQ(colorOf(1), HandleRCCControl::kChosen);
    // Called with nothing selected, no button is the pressed one.
    world.setSelectedObject(nullptr);
    // The scheme is valid and gets applied, yet button 3 stays uncoloured: the colour follows the
    // world's selected object, not the argument.
    control->CallControlFunction(3);
    EXPECT_EQ(CarController::mobileController, 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colorOf(i), HandleRCCControl::kOther);
}

TEST(BikeSwitchTest, TheChosenBikeTakesTheCameraAndTheControls) {
    World world;
    GameObject& cam = world.createObject("BikeCam");
    BikeCamera& camera = cam.addComponent<BikeCamera>();
    // A count other than 0 makes the reset by the switch visible.
    camera.viewSwitchCount = 4;
    BikeSwitch& sw = world.createObject("Switch").addComponent<BikeSwitch>();
    sw.MyCamera = &cam;
    std::vector<BikeController*> bikes;
    for (int i = 0; i < 3; ++i) {
        GameObject& b = world.createObject("Bike" + std::to_string(i));
        bikes.push_back(&b.addComponent<BikeController>());
        // Every bike has its own rider, so the check on the camera's rider below can tell which
        // bike it was taken from.
        bikes.back()->rider = &world.createObject("Rider", &b);
        sw.Bikes.push_back(&b);
    }
    sw.CurrentBikeActive(1);
    EXPECT_EQ(camera.target.get(), &bikes[1]->gameObject());
    EXPECT_EQ(camera.viewSwitchCount, 0);
    EXPECT_EQ(camera.rider.get(), bikes[1]->rider.get());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bikes[static_cast<size_t>(i)]->canControl, i == 1);
    sw.CurrentBikeActive(7);  // no such bike: every one lets go, the camera stays
    EXPECT_EQ(camera.target.get(), &bikes[1]->gameObject());
    for (BikeController* b : bikes) EXPECT_FALSE(b->canControl);
}

}  // namespace
}  // namespace rc::test
