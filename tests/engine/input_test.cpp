// The player's input model: what a pointer press reaches, clicks on release,
// sliders and typing, key bindings from content, the joystick axis, and the
// "Player" controller steered by it.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/touch_joystick.h"
#include "engine/input/ui_layers.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/character/third_person_controller.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

class InputTest : public WorldTest {
protected:
    InputTest() : input(Input::of(world)) {
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    /// A control of size 200 x 100 centred at (x, y) on the canvas.
    GameObject& control(const std::string& name, float x, float y, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent ? parent : canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = Vec2{0.f};
        rt.position = {x, y};
        rt.size = {200, 100};
        o.addComponent<Image>();
        return o;
    }
    Button& button(const std::string& name, float x, float y, GameObject* parent = nullptr) {
        Button& b = control(name, x, y, parent).addComponent<Button>();
        b.listeners.connect([this, name] { clicks.push_back(name); });
        return b;
    }
    Input& input;
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(InputTest, APressGoesToTheTopMostElementAndClicksOnReleaseOverIt) {
    button("Under", 300, 300);
    button("Over", 350, 300);  // a later sibling draws on top
    GameObject& label = world.createObject("Label", world.find("Canvas/Under"));
    label.addComponent<Text>().text = "Under";

    input.click({220, 300});  // only Under is there (through its label)
    input.click({380, 300});  // both: the top one
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Over"}));

    // Down on one, up elsewhere: no click, as on a touch screen.
    input.pointerDown({380, 300});
    EXPECT_EQ(input.pressed(), world.find("Canvas/Over"));
    input.pointerUp({900, 600});
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(input.pressed(), nullptr);
}

TEST_F(InputTest, AHeldControlHearsTheFingerGoDownAndLetGoWherever) {
    TypeRegistry::instance().add<Probe>();  // bindings name their class
    Journal journal;
    Probe::journal = &journal;
    GameObject& down = world.createObject("Down");
    down.addComponent<Probe>();
    GameObject& up = world.createObject("Up");
    up.addComponent<Probe>();
    Button& gas = button("Gas", 300, 300);
    gas.onPointerDown.push_back({&down, "Probe", "Ping", {}});
    gas.onPointerUp.push_back({&up, "Probe", "Ping", {}});
    ASSERT_EQ(input.parseBindings(R"({"keys": [{"keys": ["G"], "buttons": ["Gas"]}]})", "input.json"), "");
    frame();
    journal.clear();

    input.pointerDown({300, 300});
    EXPECT_EQ(journal.with("Down."), std::vector<std::string>{"Down.Ping"});
    EXPECT_TRUE(journal.with("Up.").empty()) << "held: not let go yet";
    input.pointerUp({900, 600});  // the finger slid off: it still lets go, with no click
    EXPECT_EQ(journal.with("Up."), std::vector<std::string>{"Up.Ping"});
    EXPECT_TRUE(clicks.empty());

    journal.clear();
    input.keyDown("G");
    input.keyDown("G");  // a repeat is no second press
    EXPECT_EQ(journal.with("Down."), std::vector<std::string>{"Down.Ping"});
    input.keyUp("G");
    input.keyUp("G");
    EXPECT_EQ(journal.with("Up."), std::vector<std::string>{"Up.Ping"});
    Probe::journal = nullptr;
}

TEST_F(InputTest, ACanvasWithAHigherOrderAndAShownBackdropBlockWhatIsUnder) {
    button("Play", 640, 360);
    GameObject& top = world.createObject("Dialogs");
    top.addComponent<Canvas>().sortingOrder = 5;
    GameObject& backdrop = world.createObject("Backdrop", &top);
    backdrop.addComponent<Image>();  // no rectangle: the whole canvas
    button("Close", 640, 100, &backdrop);

    input.click({640, 360});
    input.click({640, 100});
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});

    backdrop.setActive(false);  // hidden: no longer in the way
    input.click({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "Play"}));

    // A locked button takes the press but does nothing.
    world.find("Canvas/Play")->getComponent<Button>()->interactable = false;
    input.click({640, 360});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(InputTest, UiLayersFollowSortingOrderThenSceneOrder) {
    control("A", 0, 0);
    GameObject& second = world.createObject("Back");
    second.addComponent<Canvas>().sortingOrder = -1;
    control("B", 0, 0, &second);
    std::vector<std::string> order;
    for (const UiElement& e : uiLayers(world)) order.push_back(e.object->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "B", "Canvas", "A"}));

    CanvasView view{{1920, 1200}, {1280, 720}};  // wider than 16:9 is not: letterboxed top and bottom
    EXPECT_FLOAT_EQ(view.scale(), 1.5f);
    const Vec2 corner = view.toPixel({0, 720});
    EXPECT_FLOAT_EQ(corner.x, 0.f);
    EXPECT_FLOAT_EQ(corner.y, 60.f);
    const Vec2 back = view.toCanvas(corner);
    EXPECT_NEAR(back.x, 0.f, 1e-3);
    EXPECT_NEAR(back.y, 720.f, 1e-3);
}

TEST_F(InputTest, ASliderFollowsTheDragAndAFieldTakesTyping) {
    GameObject& s = control("Volume", 400, 400);
    Slider& slider = s.addComponent<Slider>();
    input.pointerDown({350, 400});  // a quarter of the way along
    EXPECT_NEAR(slider.value, 0.25f, 1e-4);
    input.pointerMove({600, 400});  // past the end: held to the range
    EXPECT_FLOAT_EQ(slider.value, 1.f);
    input.pointerUp({600, 400});

    GameObject& f = control("Name", 400, 200);
    InputField& field = f.addComponent<InputField>();
    Text& shown = f.addComponent<Text>();
    field.textComponent = &shown;
    field.characterLimit = 5;
    std::vector<std::string> ended;
    field.onEndEdit.connect([&](const std::string& t) { ended.push_back(t); });

    input.typeText("lost");  // nothing has the focus
    input.click({400, 200});
    ASSERT_EQ(input.focused(), &field);
    input.typeText("Zoë");
    input.typeText("bot!");  // cut at five characters
    EXPECT_EQ(field.text, "Zoëbo");
    EXPECT_TRUE(input.keyDown("Backspace"));  // keys type while a field has the focus
    input.keyUp("Backspace");
    EXPECT_EQ(shown.text, "Zoëb");
    EXPECT_TRUE(input.keyDown("Return"));
    EXPECT_EQ(ended, std::vector<std::string>{"Zoëb"});
    input.backspace();
    input.backspace();
    EXPECT_EQ(field.text, "Zo") << "a two-byte character goes as one";

    input.click({900, 650});  // a press elsewhere leaves the field and ends its edit
    EXPECT_EQ(input.focused(), nullptr);
    EXPECT_EQ(ended.back(), "Zo");
}

TEST_F(InputTest, KeyBindingsComeFromContentAndPressTheButtonInView) {
    ASSERT_EQ(input.parseBindings(R"({"keys": [
        {"keys": ["W", "Up"], "axis": [0, 1]}, {"keys": ["D"], "axis": [1, 0]},
        {"keys": ["F"], "buttons": ["FireButton", "PunchButton"]}]})", "input.json"), "");
    button("PunchButton", 1000, 200);
    Button& fire = button("FireButton", 1000, 400);
    fire.gameObject().setActive(false);

    EXPECT_TRUE(input.keyDown("F"));  // the fire button is hidden: the punch button is the one in view
    input.keyUp("F");
    EXPECT_EQ(clicks, std::vector<std::string>{"PunchButton"});
    EXPECT_EQ(input.keyLabelFor(*world.find("Canvas/PunchButton")->getComponent<Button>()), "F");
    fire.gameObject().setActive(true);
    input.keyDown("F");
    input.keyDown("F");  // held: a repeat presses nothing more
    EXPECT_EQ(clicks, (std::vector<std::string>{"PunchButton", "FireButton"}));
    EXPECT_FALSE(input.keyDown("Q")) << "an unbound key does nothing";

    EXPECT_FALSE(input.steering());
    input.keyDown("Up");
    input.keyDown("D");
    EXPECT_TRUE(input.steering());
    EXPECT_NEAR(glm::length(input.moveAxis()), 1.f, 1e-5) << "diagonals are no faster";
    input.keyUp("Up");
    EXPECT_EQ(input.moveAxis(), Vec2(1, 0));
    input.keyUp("D");
    EXPECT_FALSE(input.steering());
}

TEST_F(InputTest, ABadBindingFileNamesWhereAndKeepsTheBindings) {
    ASSERT_EQ(input.parseBindings(R"({"keys": [{"keys": ["W"], "axis": [0, 1]}]})", "input.json"), "");
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {R"([1, 2])", "input.json: /keys: expected an array"},
        {R"({"keys": [{"keys": ["W"], "axis": [0]}]})", "input.json: /keys/0/axis: expected [x, y]"},
        {R"({"keys": [{"keys": [], "axis": [0, 1]}]})", "input.json: /keys/0/keys: a binding needs"},
        {R"({"keys": [{"keys": ["F"]}]})", "input.json: /keys/0: a binding needs an axis or buttons"},
        {R"({"keys": [{"keys": ["F"], "button": ["X"]}]})", "input.json: /keys/0/button: unknown field"},
        {R"({"keys": [)", "input.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = input.parseBindings(c.text, "input.json");
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
    EXPECT_EQ(input.bindings().size(), 1u);
    EXPECT_EQ(input.loadBindings("/nonexistent/input.json").find("input.json"), 0u);
}

TEST_F(InputTest, TheJoystickDragSteersThePlayerButNotOthers) {
    GameObject& joy = control("Joystick", 200, 200);
    GameObject& knob = control("Knob", 200, 200);
    joy.addComponent<TouchJoystick>().knob = &knob;  // radius 80

    GameObject& hero = world.createObject("Hero");
    hero.setTag("Player");
    auto& heroCtl = hero.addComponent<ThirdPersonController>();
    GameObject& enemy = world.createObject("Enemy");
    auto& enemyCtl = enemy.addComponent<ThirdPersonController>();
    enemyCtl.setMoveInput({0.f, -1.f});  // given in code: the player's axis leaves it alone
    frame();

    input.pointerDown({200, 200});
    input.pointerMove({200, 400});  // far past the radius: full forward
    EXPECT_EQ(input.moveAxis(), Vec2(0, 1));
    EXPECT_EQ(knob.getComponent<RectTransform>()->position, Vec2(200, 280));
    frame(30);
    EXPECT_EQ(heroCtl.moveInput(), Vec2(0, 1));
    EXPECT_GT(hero.transform().position().z, 0.5f);
    EXPECT_EQ(enemyCtl.moveInput(), Vec2(0, -1));

    input.pointerUp({200, 400});
    EXPECT_EQ(knob.getComponent<RectTransform>()->position, Vec2(200, 200)) << "the knob goes back";
    frame(2);
    EXPECT_EQ(heroCtl.moveInput(), Vec2(0, 0)) << "letting go stops the hero";
}

}  // namespace
}  // namespace rc::test
