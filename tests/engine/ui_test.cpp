// The UI model: fill, sliders, input fields, button presses, layout, and
// template copies of the controls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "tests/common/case_names.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

using Lines = std::vector<std::string>;
// NaN is unequal to every number and to itself, so a check has to look at what a control stored
// after being given one, not compare against NaN.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// What bound operations received, in order.
class Recorder : public Component {
    RC_COMPONENT(Recorder, Component)
    static inline Lines* calls = nullptr;
    // The object's name is put first so that one shared list shows which object was called as well
    // as the order. An object named "R" adds "R.Ping".
    void Ping() { calls->push_back(gameObject().name() + ".Ping"); }
    // The integer parameter makes the caller's conversion visible: a slider's 42.6 arrives here as
    // 43 and is written as "R.Take 43".
    void Take(int32_t v) { calls->push_back(gameObject().name() + ".Take " + std::to_string(v)); }
    void Say(std::string s) { calls->push_back(gameObject().name() + ".Say " + s); }
    // Bindings find operations by these strings, so they have to match the names passed to bind().
    // A name not listed here, such as "Explode", is logged as missing instead of being called.
    static void describe(Describe<Recorder>& d) {
        d.op("Ping", &Recorder::Ping).op("Take", &Recorder::Take).op("Say", &Recorder::Say);
    }
};

// Shared fixture for the control tests. Its helpers build live objects in the world of WorldTest,
// and what their operations receive ends up in one list that the tests compare as a whole, order
// included.
class UiTest : public WorldTest {
protected:
    // A new fixture is built for each test, so this runs again each time: the type is added to the
    // same registry and the static pointer is turned to the new fixture's list.
    UiTest() {
        TypeRegistry::instance().add<Recorder>();
        Recorder::calls = &calls;
    }
    // The list dies with this fixture, before the world in the base class does. Clearing the
    // static pointer keeps it from dangling between tests, but a Recorder operation run after this
    // point would dereference null.
    ~UiTest() override { Recorder::calls = nullptr; }
    GameObject& recorder(const std::string& name) {
        GameObject& o = world.createObject(name);
        o.addComponent<Recorder>();
        return o;
    }
    // The operation comes before the type in the parameters because nearly all callers want
    // Recorder. An argument left empty stands for "nothing fixed": a slider then passes its own
    // value. The target may be null, which gives a binding that can't be delivered.
    static ClickBinding bind(GameObject* target, std::string op, Value arg = {}, std::string type = "Recorder") {
        return {target, std::move(type), std::move(op), std::move(arg)};
    }
    /// Writes a field the way scene files and the runner do.
    template <class C>
    static bool setField(C& c, const char* name, const Value& v, std::string* error = nullptr) {
        // An unknown field name records a test failure and then returns false, as the check on f
        // below skips the write instead of going through a null pointer.
        const FieldInfo* f = c.type().field(name);
        EXPECT_NE(f, nullptr) << name;
        std::string err;
        const bool ok = f && f->set(c, v, err);
        // The text is copied out whether the write worked or not, so after a success the caller's
        // string holds whatever set() left in err, not an older message.
        if (error) *error = err;
        return ok;
    }
    // Recorder writes here through its static pointer, and ButtonTest's listener pushes to it
    // directly. Sharing one list is what makes the order between bindings and listeners testable.
    Lines calls;
};

// ---- Image ----

TEST_F(UiTest, FillAmountStaysInZeroToOneHoweverItIsWritten) {
    // Values outside the range go to the nearer end, infinities included. NaN has no nearer end
    // and is expected to become 0.
    struct Case {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {0.f, 0.f}, {1.f, 1.f}, {1.5f, 1.f}, {-0.25f, 0.f},
                 {kNaN, 0.f},  {kInf, 1.f}, {-kInf, 0.f}};
    Image& img = world.createObject("Bar").addComponent<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        img.fillAmount = c.in;
        EXPECT_EQ(float(img.fillAmount), c.out);
        // The amount is moved away from the expected result before the second write, so that the
        // check on the field route can't pass on what the direct assignment left behind.
        img.fillAmount = 0.5f;
        ASSERT_TRUE(setField(img, "fillAmount", Value(c.in)));
        EXPECT_EQ(float(img.fillAmount), c.out);
        EXPECT_EQ(img.type().field("fillAmount")->get(img), Value(c.out));
    }
    // Compound assignment has to clamp as well: 0.9 + 0.2 would be 1.1 and is held at 1, then 1 -
    // 5 would be -4 and is held at 0.
    img.fillAmount = 0.9f;
    img.fillAmount += 0.2f;
    EXPECT_TRUE(img.fillAmount == 1);  // a bar pushed past full reads exactly full
    img.fillAmount -= 5.f;
    EXPECT_EQ(float(img.fillAmount), 0.f);
    EXPECT_FALSE(setField(img, "fillAmount", Value(std::string("full"))));
}

// ---- Slider ----

TEST_F(UiTest, SliderValueIsHeldToItsRange) {
    // With whole numbers the result must be whole and still inside the range: in 0.5..3.5, an
    // input of 0 gives 1 and 9 gives 3, not the ends themselves. A range written backwards, 10..0,
    // acts as 0..10, so 5 stays and 20 becomes 10.
    struct Case {
        float min, max;
        bool whole;
        float in, out;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2.f, 1.f},   {0, 1, false, -1.f, 0.f},
        {0, 10, true, 3.4f, 3.f},    {0, 10, true, 3.6f, 4.f},  {0, 10, true, 10.4f, 10.f},
        {0.5f, 3.5f, true, 0.f, 1.f}, {0.5f, 3.5f, true, 9.f, 3.f},
        {10, 0, false, 5.f, 5.f},    {10, 0, false, 20.f, 10.f}, {0, 1, false, kInf, 1.f},
    };
    // One slider serves all the cases, so each starts from the value the case before it left. The
    // range fields are therefore written before setValue(), which holds the input to them.
    Slider& s = world.createObject("S").addComponent<Slider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.in);
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        EXPECT_TRUE(s.setValue(c.in));
        EXPECT_EQ(s.value, c.out);
    }
    // NaN is refused, not clamped as it is for a fill amount. The value stays at 1, left by the
    // last case, where infinity was held to the top of 0..1.
    EXPECT_FALSE(s.setValue(kNaN));
    EXPECT_EQ(s.value, 1.f);
}

TEST_F(UiTest, SliderValueFromAFileIsHeldToTheRangeWhenCreated) {
    GameObject& o = world.createAsset("S");
    Slider& tpl = o.addComponent<Slider>();
    tpl.maxValue = 2;
    // Writing the field directly goes past setValue(), so the template really holds 7 with a
    // maximum of 2. The correction is expected in the instantiated copy.
    tpl.value = 7;
    EXPECT_EQ(world.instantiate(o).getComponent<Slider>()->value, 2.f);
}

TEST_F(UiTest, SliderChangeRunsBindingsThenListenersWithTheValue) {
    GameObject& r = recorder("R");
    Slider& s = world.createObject("Volume").addComponent<Slider>();
    s.maxValue = 100;
    // Five ways a binding can treat the slider's value: Take without an argument receives it,
    // rounded from 42.6 to 43; Ping has no parameter and drops it; a fixed 5 or "moved" replaces
    // it; and a null target is logged without stopping the change.
    s.onValueChanged = {bind(&r, "Take"), bind(&r, "Ping"), bind(&r, "Take", Value(int32_t{5})),
                        bind(&r, "Say", Value(std::string("moved"))), bind(nullptr, "Ping")};
    std::vector<float> heard;
    s.listeners.connect([&](float v) { heard.push_back(v); });

    s.setValue(42.6f);
    EXPECT_EQ(calls, (Lines{"R.Take 43", "R.Ping", "R.Take 5", "R.Say moved"}));
    // Listeners get the float as it was set, not the integer made for Take.
    EXPECT_EQ(heard, (std::vector<float>{42.6f}));
    EXPECT_TRUE(world.log().contains("no Recorder.Ping (no target)"));

    calls.clear();
    // Neither call may notify: the first brings no change and the second is not a number. The list
    // was cleared above, so a single stray call would show.
    s.setValue(42.6f);   // unchanged
    s.setValue(kNaN);    // refused
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(UiTest, SliderPassesHugeValuesToIntOperationsSaturated) {
    GameObject& r = recorder("R");
    Slider& s = world.createObject("S").addComponent<Slider>();
    // The range has to be widened first, or setValue() would cut the numbers down before they
    // reached the conversion. 1e20 is far beyond an int32_t, where a plain C++ cast is undefined,
    // so the expected results are the two ends of that type.
    s.minValue = -1e20f;
    s.maxValue = 1e20f;
    s.onValueChanged = {bind(&r, "Take")};
    s.setValue(1e20f);
    s.setValue(-1e20f);
    EXPECT_EQ(calls, (Lines{"R.Take 2147483647", "R.Take -2147483648"}));
}

// ---- InputField ----

struct LimitCase {
    const char* label;
    // Counted in characters, not bytes. Zero and negative values both mean no limit, as the first
    // two cases show.
    int32_t limit;
    std::string in, out;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the label in failure
// messages in place of the raw bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

class InputLimitTest : public UiTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(InputLimitTest, TextIsCutToTheLimitOnWholeCharacters) {
    const LimitCase& c = GetParam();
    GameObject& o = world.createObject("Field");
    Text& shown = world.createObject("Text", &o).addComponent<Text>();
    InputField& f = o.addComponent<InputField>();
    f.textComponent = &shown;
    f.characterLimit = c.limit;

    // The same cut is expected from code filling the field and from a player typing, and the
    // attached Text must show the shortened string, not the input.
    f.setText(c.in);
    EXPECT_EQ(f.text, c.out);
    EXPECT_EQ(shown.text, c.out);
    // Emptied in between so that typeText() has to produce the result itself and can't pass on
    // what setText() left.
    f.setText("");
    ASSERT_TRUE(f.typeText(c.in));
    EXPECT_EQ(f.text, c.out);
    // Skipped when there is no limit: 0 would fail for any text, and -3 cast to size_t would turn
    // into a huge number that proves nothing.
    if (c.limit > 0) {
        EXPECT_LE(utf8::length(f.text), static_cast<size_t>(c.limit));
    }
}

// In "two_byte" the limit of 2 keeps three bytes, since h is one character and C3 A9 together are
// the second. The literals ending in "b" are split because b is a hex digit, and the \x80 escape
// before it would otherwise swallow it.
INSTANTIATE_TEST_SUITE_P(
    Limits, InputLimitTest,
    testing::Values(LimitCase{"none", 0, "abcdef", "abcdef"}, LimitCase{"negative", -3, "abcdef", "abcdef"},
                    LimitCase{"ascii", 3, "abcdef", "abc"}, LimitCase{"short", 3, "ab", "ab"},
                    LimitCase{"two_byte", 2, "h\xC3\xA9llo", "h\xC3\xA9"},
                    LimitCase{"three_byte", 1, "\xE2\x82\xAC" "uro", "\xE2\x82\xAC"},
                    LimitCase{"cjk", 2, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC"},
                    LimitCase{"four_byte", 2, "a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80"},
                    LimitCase{"four_byte_fits", 3, "a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80" "b"},
                    // Malformed bytes count one each; nothing is dropped below the limit.
                    LimitCase{"stray_bytes", 1, "\xFF\xFEx", "\xFF"},
                    LimitCase{"cut_sequence", 2, "\xE2\x82", "\xE2\x82"},
                    LimitCase{"overlong", 1, "\xC0\xAF", "\xC0"}),
    caseName<LimitCase>);

TEST_F(UiTest, InputFieldTellsListenersAboutChangesAndEndOfEdit) {
    InputField& f = world.createObject("Name").addComponent<InputField>();
    Lines heard;
    f.onValueChanged.connect([&](const std::string& s) { heard.push_back("changed " + s); });
    f.onEndEdit.connect([&](const std::string& s) { heard.push_back("end " + s); });

    // setText() reports a change but never an end of edit. typeText() reports the change first and
    // then the end, and with the same text again only the end.
    f.setText("Robo");
    f.setText("Robo");  // same text: no change
    f.typeText("Robot");
    f.typeText("Robot");  // the edit still ends
    EXPECT_EQ(heard, (Lines{"changed Robo", "changed Robot", "end Robot", "end Robot"}));
}

TEST_F(UiTest, PlayerCannotTypeIntoAnUnusableFieldButCodeCanFillAHiddenOne) {
    GameObject& panel = world.createObject("EditUserPanel");
    InputField& f = world.createObject("Input_field_Edit", &panel).addComponent<InputField>();
    Text& shown = world.createObject("EnterName1", &f.gameObject()).addComponent<Text>();
    f.textComponent = &shown;
    int heard = 0;
    f.onEndEdit.connect([&](const std::string&) { ++heard; });

    // The field itself stays active and only its parent is hidden, so typing is refused because of
    // the whole chain above it. Filling from code ignores this and reaches the Text as well.
    panel.setActive(false);
    f.setText("Robot One");  // filled before the panel is shown
    EXPECT_EQ(shown.text, "Robot One");
    EXPECT_FALSE(f.typeText("x"));
    panel.setActive(true);
    f.interactable = false;
    EXPECT_FALSE(f.typeText("x"));
    f.interactable = true;
    // Each obstacle is lifted before the next is set up, so every refusal has one cause: a hidden
    // parent, interactable off, or a disabled component.
    f.setEnabled(false);
    EXPECT_FALSE(f.typeText("x"));
    EXPECT_EQ(f.text, "Robot One");
    EXPECT_EQ(heard, 0);
}

TEST_F(UiTest, InputFieldFromAFileIsHeldToItsLimitAndShown) {
    GameObject& o = world.createAsset("Field");
    GameObject& label = world.createAsset("Text", &o);
    label.addComponent<Text>().text = "placeholder";
    InputField& tpl = o.addComponent<InputField>();
    // This points at the template's own label. In the copy it must lead to the copied label, or
    // the copy's child would go on showing "placeholder".
    tpl.textComponent = label.getComponent<Text>();
    tpl.characterLimit = 4;
    // Eight characters against a limit of 4, written straight to the field. The copy is expected
    // to hold and to show "Robo".
    tpl.text = "Robotron";
    GameObject& copy = world.instantiate(o);
    EXPECT_EQ(copy.getComponent<InputField>()->text, "Robo");
    EXPECT_EQ(copy.child(0)->getComponent<Text>()->text, "Robo");
}

// ---- Button ----

class Hider : public Component {
    // Its operation deactivates the object it sits on. Placed on the button itself, it makes the
    // button unusable halfway through its own press.
    RC_COMPONENT(Hider, Component)
    void Hide() { gameObject().setActive(false); }
    static void describe(Describe<Hider>& d) { d.op("Hide", &Hider::Hide); }
};

class ButtonTest : public UiTest {
protected:
    // The members are references to objects the world owns, set in the order they are declared.
    // The base fixture is already built here, so Recorder is registered before recorder() adds
    // one.
    ButtonTest() : a(recorder("A")), b(recorder("B")), btn(world.createObject("Pause").addComponent<Button>()) {
        btn.onClick = {bind(&a, "Ping"), bind(&b, "Take", Value(int32_t{3}))};
        btn.listeners.connect([this] { calls.push_back("listener"); });
    }
    GameObject& a;
    GameObject& b;
    Button& btn;
};

TEST_F(ButtonTest, PressSelectsTheButtonAndRunsBindingsThenListeners) {
    EXPECT_TRUE(btn.press());
    EXPECT_EQ(world.selectedObject(), &btn.gameObject());
    EXPECT_EQ(calls, (Lines{"A.Ping", "B.Take 3", "listener"}));
}

TEST_F(ButtonTest, UnusableButtonRunsNothingAndKeepsTheSelection) {
    // Lambdas without captures convert to plain function pointers, so each case can carry its own
    // way of making the button unusable.
    struct Case {
        const char* what;
        void (*spoil)(Button&);
    } cases[] = {
        {"inactive object", [](Button& b) { b.gameObject().setActive(false); }},
        {"inactive parent", [](Button& b) { b.gameObject().parent()->setActive(false); }},
        {"disabled component", [](Button& b) { b.setEnabled(false); }},
        {"not interactable", [](Button& b) { b.interactable = false; }},
    };
    // The button needs a parent for the "inactive parent" case, whose lambda goes through parent()
    // without a check.
    GameObject& canvas = world.createObject("Canvas");
    btn.gameObject().setParent(&canvas);
    GameObject& before = world.createObject("Other");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Another object is selected beforehand, so a refused press that still took the selection
        // would be noticed.
        world.setSelectedObject(&before);
        c.spoil(btn);
        EXPECT_FALSE(btn.press());
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(world.selectedObject(), &before);
        // All four obstacles are undone whichever one was used, so the next case starts from a
        // usable button.
        canvas.setActive(true);
        btn.gameObject().setActive(true);
        btn.setEnabled(true);
        btn.interactable = true;
    }
}

TEST_F(ButtonTest, BrokenBindingLogsAndTheOthersStillRun) {
    GameObject& gone = recorder("Gone");
    // The broken bindings go in front of the good ones, so A.Ping and B.Take can only run if
    // press() carries on after each failure. They cover a destroyed target, an unknown type, an
    // unknown operation and a type that A has no component of.
    btn.onClick.insert(btn.onClick.begin(), {bind(&gone, "Ping"), bind(&a, "Ping", {}, "NoSuchType"),
                                             bind(&a, "Explode"), bind(&a, "Ping", {}, "Probe")});
    // The binding was made while the object was alive. After the destroy and a frame its target
    // must read as none, which is why the log says "no target" and not a name.
    world.destroy(gone);
    frame();
    EXPECT_TRUE(btn.press());
    EXPECT_EQ(calls, (Lines{"A.Ping", "B.Take 3", "listener"}));
    EXPECT_TRUE(world.log().contains("Button 'Pause': no Recorder.Ping (no target)"));
    EXPECT_TRUE(world.log().contains("Button 'Pause': no NoSuchType.Ping on 'A'"));
    EXPECT_TRUE(world.log().contains("Button 'Pause': no Recorder.Explode on 'A'"));
    EXPECT_TRUE(world.log().contains("Button 'Pause': no Probe.Ping on 'A'"));
}

TEST_F(ButtonTest, BindingThatHidesTheButtonDoesNotStopTheRest) {
    // The binding is made before Hider is registered or added. That works because it carries the
    // type and operation as names, which have to resolve only when the button is pressed.
    btn.onClick.insert(btn.onClick.begin(), bind(&btn.gameObject(), "Hide", {}, "Hider"));
    TypeRegistry::instance().add<Hider>();
    btn.gameObject().addComponent<Hider>();
    // Whether the button is usable is settled before the bindings run. Hiding it in the first one
    // neither stops the others and the listener nor turns the result to false, but the next press
    // is refused.
    EXPECT_TRUE(btn.press());
    EXPECT_FALSE(btn.gameObject().activeSelf());
    EXPECT_EQ(calls, (Lines{"A.Ping", "B.Take 3", "listener"}));
    EXPECT_FALSE(btn.press());
}

TEST_F(ButtonTest, TintFollowsInteractable) {
    btn.normalColor = {1, 1, 1, 1};
    btn.disabledColor = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(btn.tint(), btn.normalColor);
    btn.interactable = false;
    EXPECT_EQ(btn.tint(), btn.disabledColor);
}

// ---- Text, layout ----

TEST_F(UiTest, AlignmentFieldTakesItsNamesAndRefusesOthers) {
    Text& t = world.createObject("T").addComponent<Text>();
    ASSERT_TRUE(setField(t, "alignment", Value(std::string("BottomRight"))));
    EXPECT_EQ(t.alignment, TextAlign::BottomRight);
    EXPECT_EQ(t.type().field("alignment")->get(t), Value(std::string("BottomRight")));
    std::string error;
    // A refused name must leave the earlier alignment in place, and the message has to list the
    // accepted names so that a scene file can be corrected.
    EXPECT_FALSE(setField(t, "alignment", Value(std::string("middle")), &error));
    EXPECT_NE(error.find("unknown value 'middle' (one of TopLeft, Top,"), std::string::npos) << error;
    EXPECT_EQ(t.alignment, TextAlign::BottomRight);
}

TEST_F(UiTest, RectsFollowAnchorsPivotAndParents) {
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& panel = world.createObject("Panel", &canvas);
    RectTransform& pr = panel.addComponent<RectTransform>();
    // Anchors at 0 and 1 stretch the panel over its parent, and the size is then added to that. On
    // a 1280 x 720 canvas, -40 and -20 leave a panel from (20, 10) to (1260, 710).
    pr.anchorMin = {0, 0};
    pr.anchorMax = {1, 1};
    pr.size = {-40, -20};  // stretched, 20 and 10 in from each side
    GameObject& group = world.createObject("Group", &panel);  // no rect of its own
    RectTransform& br = world.createObject("Btn", &group).addComponent<RectTransform>();

    // Anchors pick a point or span in the panel, position shifts it, and pivot says which point of
    // the rect lands there; y grows upwards. For the top-right case the anchor is (1260, 710),
    // shifted by -5 to (1255, 705), and pivot (1, 1) makes that the maximum corner, so 100 x 50
    // reaches back to (1155, 655).
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect want;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{590, 335}, {690, 385}}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {{1155, 655}, {1255, 705}}},
        {"bottom stripe", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}, {{20, 20}, {1260, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        br.anchorMin = c.anchorMin;
        br.anchorMax = c.anchorMax;
        br.pivot = c.pivot;
        br.position = c.position;
        br.size = c.size;
        // The Group between button and panel has no rect, so it must be passed over and the
        // panel's rect used as the parent's.
        const UiRect r = br.canvasRect();
        EXPECT_NEAR(r.min.x, c.want.min.x, 1e-3);
        EXPECT_NEAR(r.min.y, c.want.min.y, 1e-3);
        EXPECT_NEAR(r.max.x, c.want.max.x, 1e-3);
        EXPECT_NEAR(r.max.y, c.want.max.y, 1e-3);
    }
    // 2560 / 1280 is 2 and 1080 / 720 is 1.5, and the smaller ratio is the one expected.
    EXPECT_FLOAT_EQ(canvas.getComponent<Canvas>()->scaleFor({2560, 1080}), 1.5f);
}

// ---- templates ----

TEST_F(UiTest, TemplateCopiesControlsWithTheirFieldsAndInnerReferences) {
    // A live object that isn't part of the template. References to it must survive copying
    // unchanged, while those to objects inside the template must move to their copies.
    GameObject& outside = recorder("Outside");
    GameObject& root = world.createAsset("Entry");
    root.addComponent<Canvas>().sortingOrder = 3;
    GameObject& pic = world.createAsset("Pic", &root);
    RectTransform& rt = pic.addComponent<RectTransform>();
    rt.anchorMax = {1, 0.25f};
    rt.size = {10, 20};
    Image& img = pic.addComponent<Image>();
    img.fillAmount = 0.3f;
    img.color = {1, 0, 0, 1};
    img.sprite = "ui/icon.png";
    // Held by shared pointer. The copy is expected to share this very material and picture, as the
    // checks below compare pointers, not contents.
    img.material = std::make_shared<Material>();
    img.picture = std::make_shared<Sprite>();
    Button& btn = pic.addComponent<Button>();
    btn.interactable = false;
    btn.image = &img;
    // The first target lies outside the template and the second inside, which covers both rules.
    // No button is pressed here, so the type "Inner" only has to be carried along as text.
    btn.onClick = {bind(&outside, "Ping"), bind(&pic, "Ping", Value(std::string("x")), "Inner")};
    GameObject& label = world.createAsset("Label", &root);
    Text& text = label.addComponent<Text>();
    text.text = "Play";
    text.fontSize = 30;
    text.alignment = TextAlign::Center;
    InputField& field = label.addComponent<InputField>();
    field.characterLimit = 8;
    field.text = "Play";
    field.textComponent = &text;
    Slider& slider = label.addComponent<Slider>();
    slider.minValue = 1;
    slider.maxValue = 5;
    slider.wholeNumbers = true;
    // Chosen to lie within 1..5 and to be whole, so that clamping on creation leaves it alone and
    // the test sees plain copying.
    slider.value = 2;
    slider.onValueChanged = {bind(&label, "Ping")};

    GameObject& copy = world.instantiate(root);
    // Children are looked up by index, so this also relies on the copy keeping the order in which
    // Pic and Label were created.
    GameObject* cpic = copy.child(0);
    GameObject* clabel = copy.child(1);
    ASSERT_TRUE(cpic && clabel);
    EXPECT_EQ(copy.getComponent<Canvas>()->sortingOrder, 3);
    EXPECT_EQ(cpic->getComponent<RectTransform>()->anchorMax, Vec2(1, 0.25f));
    EXPECT_EQ(cpic->getComponent<RectTransform>()->size, Vec2(10, 20));
    const Image* ci = cpic->getComponent<Image>();
    EXPECT_EQ(float(ci->fillAmount), 0.3f);
    EXPECT_EQ(ci->color, img.color);
    EXPECT_EQ(ci->sprite, "ui/icon.png");
    EXPECT_EQ(ci->material, img.material);
    EXPECT_EQ(ci->picture, img.picture);
    const Button* cb = cpic->getComponent<Button>();
    EXPECT_FALSE(cb->interactable);
    // Compares addresses: the copied button must point at the Image beside it, not at the
    // template's.
    EXPECT_EQ(cb->image.get(), ci);
    ASSERT_EQ(cb->onClick.size(), 2u);
    EXPECT_EQ(cb->onClick[0].target.get(), &outside);
    EXPECT_EQ(cb->onClick[1].target.get(), cpic);
    EXPECT_EQ(cb->onClick[1].arg, Value(std::string("x")));
    const Text* ct = clabel->getComponent<Text>();
    EXPECT_EQ(ct->text, "Play");
    EXPECT_EQ(ct->fontSize, 30);
    EXPECT_EQ(ct->alignment, TextAlign::Center);
    EXPECT_EQ(clabel->getComponent<InputField>()->characterLimit, 8);
    EXPECT_EQ(clabel->getComponent<InputField>()->textComponent.get(), ct);
    const Slider* cs = clabel->getComponent<Slider>();
    EXPECT_EQ(cs->value, 2.f);
    EXPECT_EQ(cs->minValue, 1.f);
    EXPECT_EQ(cs->maxValue, 5.f);
    EXPECT_TRUE(cs->wholeNumbers);
    ASSERT_EQ(cs->onValueChanged.size(), 1u);
    EXPECT_EQ(cs->onValueChanged[0].target.get(), clabel);
}

// Listeners are code of whoever added them (often a lambda holding its `this`): a
// copy of a live control must not call into the original's listeners, which may be gone.
TEST_F(UiTest, CopiesOfLiveControlsKeepNoCodeListeners) {
    GameObject& o = world.createObject("Controls");
    Button& button = o.addComponent<Button>();
    Slider& slider = o.addComponent<Slider>();
    InputField& field = o.addComponent<InputField>();
    int heard = 0;
    button.listeners.connect([&heard] { ++heard; });
    slider.listeners.connect([&heard](float) { ++heard; });
    field.onValueChanged.connect([&heard](const std::string&) { ++heard; });
    field.onEndEdit.connect([&heard](const std::string&) { ++heard; });

    // Copied from a live object, not from an asset, with four listeners connected at that moment.
    GameObject& copy = world.instantiate(o);
    EXPECT_TRUE(copy.getComponent<Button>()->press());
    EXPECT_TRUE(copy.getComponent<Slider>()->setValue(0.5f));
    EXPECT_TRUE(copy.getComponent<InputField>()->typeText("Robot"));
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(button.press());  // the original's own still run
    // One press adds one: it reaches the original's own listener, and the slider and field
    // listeners have still not been called.
    EXPECT_EQ(heard, 1);
}

TEST_F(UiTest, ControlsNameTheirBindingLists) {
    Button& b = world.createObject("B").addComponent<Button>();
    Slider& s = world.createObject("S").addComponent<Slider>();
    InputField& f = world.createObject("F").addComponent<InputField>();
    // The address is compared, so callers get the control's own list and edits through the pointer
    // take effect. A name the control has no list for gives null.
    EXPECT_EQ(b.bindings("onClick"), &b.onClick);
    EXPECT_EQ(s.bindings("onValueChanged"), &s.onValueChanged);
    EXPECT_EQ(b.bindings("onValueChanged"), nullptr);
    EXPECT_EQ(f.bindings("onClick"), nullptr);
}

}  // namespace
}  // namespace rc::test
