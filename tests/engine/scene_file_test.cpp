// Scene and template files through the content library: what a good file
// builds, and how every kind of bad file is refused without touching the
// running scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/world.h"
#include "engine/media/material.h"
#include "engine/scene/content_library.h"
#include "engine/scene/json_reader.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "tests/common/probe.h"
#include "tests/common/scene_doubles.h"

namespace rc::test {
namespace {

namespace fs = std::filesystem;

// Puts each error on a line of its own for failure messages; an empty list gives an empty string.
std::string describe(const ContentErrors& errors) {
    std::string out;
    for (const ContentError& e : errors) out += "\n  " + e.text();
    return out;
}

// The doubles are registered before any file is read, because the JSON names component classes
// such as AllKinds and Receiver and the library has to find them by name.
class SceneFileTest : public WorldTest {
protected:
    SceneFileTest() { registerSceneDoubles(); }
    // Runs a frame after the request, so callers look at the world once that frame has passed. The
    // result of the request is dropped; tests tell success from activeScene() and from the
    // library's errors.
    void load(const std::string& name) {
        world.scenes().load(name);
        frame();
    }
};

// ---- a good scene ----

class GoodSceneTest : public SceneFileTest {
protected:
    // The library is built before the load because it is what supplies the scenes: the world's
    // scene service shows the library's build list and gets its files through it.
    GoodSceneTest() : lib(world, fs::path(RC_TEST_DATA_DIR) / "scenes" / "good") {
        load("Main");
    }
    // These checks sit in SetUp because a gtest ASSERT returns from its function, which a
    // constructor does not allow. A fatal failure here also skips the test body, so the tests may
    // rely on Main being loaded.
    void SetUp() override {
        ASSERT_TRUE(lib.buildListErrors().empty()) << describe(lib.buildListErrors());
        ASSERT_EQ(world.scenes().activeScene(), "Main") << describe(lib.lastSceneErrors());
    }
    GameObject& at(const char* path) {
        GameObject* o = world.find(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
    // Declared in the derived fixture, so it is destroyed before the world of the base fixture
    // that it was given.
    ContentLibrary lib;
};

TEST_F(GoodSceneTest, BuildListComesFromTheFile) {
    EXPECT_EQ(lib.buildList(), (std::vector<std::string>{"Main", "Other"}));
    // The scene service must hold the same list as the library, not just a list of its own that
    // happens to load.
    EXPECT_EQ(world.scenes().buildList(), lib.buildList());
    load("Other");
    EXPECT_EQ(world.scenes().activeScene(), "Other");
    EXPECT_TRUE(world.find("OtherRoot"));
    // Loading Other replaces Main, so the objects of the earlier scene must be gone.
    EXPECT_EQ(world.find("Canvas"), nullptr);
}

TEST_F(GoodSceneTest, ObjectsHierarchyAndLocalTransforms) {
    GameObject& canvas = at("Canvas");
    EXPECT_EQ(canvas.tag(), "UI");
    EXPECT_EQ(canvas.transform().localPosition(), Vec3(1, 2, 3));
    // The dot product of two unit quaternions is 1 when they are equal, and the tolerance absorbs
    // rounding in the Euler conversion. The opposite quaternion means the same turn but would give
    // -1, so the sign is checked as well.
    EXPECT_NEAR(glm::dot(canvas.transform().localRotation(), quatFromEuler({0, 90, 0})), 1.f, 1e-5f);
    EXPECT_EQ(canvas.transform().localScale(), Vec3(2, 2, 2));
    ASSERT_EQ(canvas.childCount(), 5u);
    // Siblings may share a name, and children keep a fixed order, so the two Stars are told apart
    // by index alone. The second is inactive but is still built and still counted among the five.
    const char* order[] = {"Star", "Star", "Label", "Play", "Volume"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(canvas.child(i)->name(), order[i]);
    EXPECT_EQ(canvas.child(0)->transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_TRUE(canvas.child(0)->activeSelf());
    EXPECT_FALSE(canvas.child(1)->activeSelf());
    EXPECT_EQ(canvas.child(0)->tag(), "Untagged");
    EXPECT_FALSE(at("Quiet").getComponent<Receiver>()->enabled());
}

TEST_F(GoodSceneTest, EveryFieldKindAndReference) {
    GameObject& canvas = at("Canvas");
    auto* k = canvas.getComponent<AllKinds>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->Flag);
    EXPECT_EQ(k->Count, -7);
    EXPECT_FLOAT_EQ(k->Speed, 3.5f);
    EXPECT_EQ(k->Label, "hello");
    EXPECT_EQ(k->Offset, Vec3(1, 2, 3));
    EXPECT_NEAR(glm::dot(k->Turn, quatFromEuler({0, 90, 0})), 1.f, 1e-5f);
    EXPECT_EQ(k->Tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(k->Levels, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(k->Names, (std::vector<std::string>{"a", "b"}));

    // Name[i] picks among same-named children; null stays null.
    EXPECT_EQ(k->Panel.get(), canvas.child(1));
    // A null entry keeps its slot: the list has three entries, with the last one empty, rather
    // than shrinking to two.
    ASSERT_EQ(k->Stars.size(), 3u);
    EXPECT_EQ(k->Stars[0].get(), canvas.child(0));
    EXPECT_EQ(k->Stars[1].get(), canvas.child(1));
    EXPECT_EQ(k->Stars[2].get(), nullptr);

    // A component reference takes the first of the field's class, or the named class.
    GameObject* label = canvas.child(2);
    // Label carries two receivers. Peer must resolve to the first and Loud to the second, so the
    // comparison is by address: two components with equal contents would not do.
    EXPECT_EQ(k->Peer.get(), label->components()[0].get());
    EXPECT_EQ(k->Loud.get(), label->components()[1].get());
    EXPECT_EQ(k->Loud->type().name, "LoudReceiver");

    // Materials are cached by path, whatever way the path is spelled.
    ASSERT_TRUE(k->Sky);
    EXPECT_EQ(k->Sky->color, (Color{0.5f, 0.6f, 1.f, 1.f}));
    EXPECT_EQ(k->Sky->texture, "textures/sky.png");
    ASSERT_EQ(k->Skies.size(), 2u);
    // The references themselves are compared, so this holds when one material is shared and not
    // merely when the colours match.
    EXPECT_EQ(k->Skies[0], k->Sky);
    EXPECT_EQ(k->Skies[1], k->Sky);
}

TEST_F(GoodSceneTest, TemplateFieldIsADormantTreeThatCanBeCopied) {
    auto* k = at("Canvas").getComponent<AllKinds>();
    ASSERT_TRUE(k->Coin);
    GameObject& tpl = *k->Coin.root;
    EXPECT_EQ(tpl.placement(), GameObject::Placement::Asset);
    EXPECT_TRUE(journal.with("Coin.").empty());  // a template never runs
    // Instantiating turns the dormant tree into a live object: the copy keeps the template's value
    // of 1 and its awake is journalled exactly once, where before there was no entry at all.
    GameObject& copy = world.instantiate(tpl);
    EXPECT_EQ(copy.getComponent<Probe>()->value, 1);
    EXPECT_EQ(journal.with("Coin.awake").size(), 1u);

    // Loaded once: asking again gives the same tree and creates nothing.
    const size_t objects = world.objectCount();
    ContentErrors errors;
    EXPECT_EQ(lib.loadTemplate("templates/coin.json", errors).root, k->Coin.root);
    EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(GoodSceneTest, TemplateInstancesWithOverridesAndInnerReferences) {
    GameObject& e1 = at("Enemy1");
    EXPECT_EQ(e1.tag(), "Enemy");                                   // from the template
    EXPECT_EQ(e1.transform().localPosition(), Vec3(10, 0, 0));      // overridden
    ASSERT_EQ(e1.childCount(), 2u);
    EXPECT_EQ(e1.child(0)->name(), "Gun");
    EXPECT_EQ(e1.child(1)->name(), "Extra");                        // added by the scene
    auto* rootKinds = e1.getComponent<AllKinds>();
    auto* gunKinds = e1.child(0)->getComponent<AllKinds>();
    EXPECT_EQ(rootKinds->Count, 5);
    EXPECT_EQ(rootKinds->Panel.get(), world.find("Canvas"));       // override with a scene reference
    // Enemy2 below reads 1 for the same field, so an override changes this instance and leaves the
    // template as it was.
    EXPECT_FLOAT_EQ(gunKinds->Speed, 9.5f);
    EXPECT_EQ(gunKinds->Panel.get(), &e1);                          // inner reference, remapped

    GameObject& e2 = at("Enemy2");
    EXPECT_EQ(e2.transform().localPosition(), Vec3(0, 0, 5));       // the template root's own
    // Enemy2 does not get Enemy1's override, so its Panel leads to its own Gun. A reference that
    // was not remapped would still point into the template's tree or at another instance.
    EXPECT_EQ(e2.getComponent<AllKinds>()->Panel.get(), e2.child(0));
    EXPECT_FLOAT_EQ(e2.child(0)->getComponent<AllKinds>()->Speed, 1.f);

    // A template whose root is an instance of another template.
    GameObject& big = at("BigCoin");
    EXPECT_EQ(big.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(big.getComponent<Probe>()->value, 5);
    // One awake entry under the name BigCoin shows that the instance ran once, with the scene's
    // name already in place.
    EXPECT_EQ(journal.with("BigCoin.awake").size(), 1u);
    // BigCoin reads 5 while the coin template still reads 1, so building one template out of
    // another must not write into the inner one.
    EXPECT_EQ(at("Canvas").getComponent<AllKinds>()->Coin.root->getComponent<Probe>()->value, 1);
}

TEST_F(GoodSceneTest, ButtonBindingsRunOnPress) {
    frame();
    auto* button = at("Canvas/Play").getComponent<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->press());
    GameObject& label = at("Canvas/Label");
    // The casts rely on Label's first two components both being receivers, with LoudReceiver
    // second. The first hears its two bindings in order and the second hears only Pick 3, so a
    // binding picks its component by the class it names and not just by the object.
    EXPECT_EQ(static_cast<Receiver*>(label.components()[0].get())->heard,
              (std::vector<std::string>{"Pause", "Go GamePlay"}));
    EXPECT_EQ(static_cast<Receiver*>(label.components()[1].get())->heard, (std::vector<std::string>{"Pick 3"}));
    EXPECT_FALSE(world.log().contains("Button"));
}

TEST_F(GoodSceneTest, SliderBindingsHearTheNewValueUnlessGivenTheirOwn) {
    frame();
    auto* slider = at("Canvas/Volume").getComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->setValue(7));
    // Two bindings run for the value 7. The one without an argument hears 7, and the one with its
    // own argument of 1 keeps it, which gives Pick 7 and then Pick 1.
    EXPECT_EQ(static_cast<Receiver*>(at("Canvas/Label").components()[0].get())->heard,
              (std::vector<std::string>{"Pick 7", "Pick 1"}));
}

// A field that names its own template is allowed because it holds a reference to the one tree and
// copies nothing. The same loop through children would expand without end and is refused, as the
// SelfIncludingTemplate case shows.
TEST_F(GoodSceneTest, TemplateFieldMayNameItsOwnTemplate) {
    ContentErrors errors;
    TemplateRef t = lib.loadTemplate("templates/spawner.json", errors);
    ASSERT_TRUE(t) << describe(errors);
    EXPECT_EQ(t.root->getComponent<AllKinds>()->Coin.root, t.root);
}

// ---- bad files ----

struct BadCase {
    const char* label;
    // A function rather than a string, so that large texts such as the 50 MB name are built only
    // when their case runs, not when the list of cases is made.
    std::function<std::string()> scene;  // text of scenes/Bad.json; empty: no file
    std::vector<std::pair<std::string, std::string>> extra;  // more files
    std::string file;    // the file the error names
    // Matched at the start of the error's place, so an empty string accepts any place; the
    // missing-file cases use that.
    std::string where;   // its place (a prefix)
    std::string reason;  // part of its reason
    // Only OverrideOfUnknownField sets this. Its template t.json is good and has one object, so
    // that object stays cached although the scene using it is refused.
    size_t kept = 0;     // objects of good templates it loaded (other files: they stay cached)
};
// gtest finds this by argument-dependent lookup and prints the label; without it, the case would
// be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

// Takes the string by value into the closure, since the parameter is gone by the time the case
// runs.
std::function<std::string()> text(std::string s) {
    return [s] { return s; };
}
// One object "BadRoot" with one component.
std::function<std::string()> withComponent(std::string component, std::string children = "") {
    // Both arguments are raw JSON: the component is a whole object, while children is the inside
    // of a list, without its brackets. When children is empty the key is left out altogether, so
    // the file holds nothing but the fault under test.
    return text(R"({"objects": [{"name": "BadRoot", "components": [)" + component + "]" +
                (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}]}");
}
// Takes the inside of the fields object without its braces, for example "Count": 2.5. The
// component is the first of the first object, which is what the kFields place counts on.
std::function<std::string()> kinds(std::string fields, std::string children = "") {
    return withComponent(R"({"type": "AllKinds", "fields": {)" + fields + "}}", std::move(children));
}
// Receiver comes first so that a binding can target BadRoot itself. That makes Button component 1,
// and the places of binding errors must say components/1.
std::function<std::string()> button(std::string binding) {
    return text(R"({"objects": [{"name": "BadRoot", "components": [{"type": "Receiver"}, {"type": "Button",
        "fields": {"onClick": [)" + binding + "]}}]}]}");
}
const std::string kScene = "scenes/Bad.json";
// The place of a field written through kinds(). A case adds the field's name, and an index for a
// list entry: Levels/1 is the second level.
const std::string kFields = "/objects/0/components/0/fields/";

// Each case holds one fault and names the file, place and reason to expect. The file is not always
// the scene: a fault inside a template or material is reported against that file, and a loop of
// templates against the file that closes it, here b.json.
std::vector<BadCase> badCases() {
    const std::string onClick = "/objects/0/components/1/fields/onClick/0";
    return {
        {"TooManyObjects",
         [] {
             std::string objects;
             // The loop includes the limit itself, so it writes one object too many. Indices start
             // at 0, so with a limit of 10000 the first object over it is /objects/10000.
             for (size_t i = 0; i <= ContentLibrary::kMaxObjectsPerFile; ++i)
                 objects += std::string(i ? "," : "") + R"({"name": "O"})";
             return R"({"objects": [)" + objects + "]}";
         },
         {}, kScene, "/objects/10000", "more than 10000 objects in one file"},
        {"TooManyComponents",
         [] {
             std::string components;
             // Also one past the limit, all on a single object, so the component limit is met long
             // before the object limit could matter.
             for (size_t i = 0; i <= ContentLibrary::kMaxComponentsPerFile; ++i)
                 components += std::string(i ? "," : "") + R"({"type": "Receiver"})";
             return R"({"objects": [{"name": "BadRoot", "components": [)" + components + "]}]}";
         },
         {}, kScene, "/objects/0/components/20000", "more than 20000 components in one file"},
        {"UnknownComponent", withComponent(R"({"type": "Nope"})"), {}, kScene, "/objects/0/components/0/type",
         "unknown component 'Nope'"},
        {"UnknownField", kinds(R"("Speedy": 1)"), {}, kScene, kFields + "Speedy", "unknown field 'Speedy' of AllKinds"},
        {"WrongType", kinds(R"("Speed": "fast")"), {}, kScene, kFields + "Speed", "expected a number, got a string"},
        {"ArrayFieldGivenAnObject", kinds(R"("Levels": {"a": 1})"), {}, kScene, kFields + "Levels",
         "expected an array, got an object"},
        {"ArrayEntryOfWrongType", kinds(R"("Levels": [1, "two"])"), {}, kScene, kFields + "Levels/1",
         "expected a whole number, got a string"},
        {"IntNotWhole", kinds(R"("Count": 2.5)"), {}, kScene, kFields + "Count", "expected a whole number"},
        {"IntBeyond32Bits", kinds(R"("Count": 3000000000)"), {}, kScene, kFields + "Count", "outside the 32-bit int range"},
        {"FloatBeyondRange", kinds(R"("Speed": 1e300)"), {}, kScene, kFields + "Speed", "outside the float range"},
        {"ColourOutOfRange", kinds(R"("Tint": [255, 0, 0])"), {}, kScene, kFields + "Tint", "outside 0..1"},
        {"VectorOfTwo", kinds(R"("Offset": [1, 2])"), {}, kScene, kFields + "Offset", "expected [x, y, z]"},
        {"DanglingReference", kinds(R"("Panel": "BadRoot/Nope")"), {}, kScene, kFields + "Panel",
         "dangling reference 'BadRoot/Nope'"},
        {"IndexBeyondTheNamesakes", kinds(R"("Panel": "BadRoot/S[2]")", R"({"name": "S"}, {"name": "S"})"), {}, kScene,
         kFields + "Panel", "there are 2 objects named 'S'"},
        {"AmbiguousPath", kinds(R"("Panel": "BadRoot/S")", R"({"name": "S"}, {"name": "S"})"), {}, kScene,
         kFields + "Panel", "ambiguous path 'BadRoot/S'"},
        {"ComponentOfWrongClass", kinds(R"("Peer": "BadRoot:AllKinds")"), {}, kScene, kFields + "Peer",
         "wrong type: 'AllKinds' is not a Receiver"},
        {"ComponentMissing", kinds(R"("Peer": "BadRoot")"), {}, kScene, kFields + "Peer", "the object has no Receiver"},
        {"UnknownObjectKey", text(R"({"objects": [{"nmae": "BadRoot"}]})"), {}, kScene, "/objects/0/nmae",
         "unknown key 'nmae'"},
        {"MissingName", text(R"({"objects": [{"tag": "x"}]})"), {}, kScene, "/objects/0", "missing key \"name\""},
        {"DuplicateKey", text(R"({"objects": [{"name": "BadRoot", "name": "Again"}]})"), {}, kScene, "/objects/0",
         "duplicate key 'name'"},
        {"ObjectsNotAnArray", text(R"({"objects": {}})"), {}, kScene, "/objects", "expected an array of objects"},
        {"SelfIncludingTemplate", text(R"({"objects": [{"name": "BadRoot", "template": "templates/a.json"}]})"),
         {{"templates/a.json", R"({"name": "A", "children": [{"template": "templates/b.json"}]})"},
          {"templates/b.json", R"({"name": "B", "children": [{"template": "templates/a.json"}]})"}},
         "templates/b.json", "/children/0/template",
         "includes itself (templates/a.json -> templates/b.json -> templates/a.json)"},
        {"MissingTemplateFile", text(R"({"objects": [{"name": "BadRoot", "template": "templates/none.json"}]})"), {},
         "templates/none.json", "", "missing file"},
        {"TemplatePathLeavesTheFolder", text(R"({"objects": [{"name": "BadRoot", "template": "../x.json"}]})"), {},
         kScene, "/objects/0/template", "uses '..'"},
        {"AbsoluteMaterialPath", kinds(R"("Sky": "/abs/day.json")"), {}, kScene, kFields + "Sky", "absolute path"},
        {"BadMaterial", kinds(R"("Sky": "materials/m.json")"), {{"materials/m.json", R"({"colour": [1, 1, 1]})"}},
         "materials/m.json", "/colour", "unknown key 'colour'"},
        {"OverrideOfUnknownField",
         text(R"({"objects": [{"name": "BadRoot", "template": "templates/t.json",
            "overrides": [{"type": "AllKinds", "field": "Nope", "value": 1}]}]})"),
         {{"templates/t.json", R"({"name": "T", "components": [{"type": "AllKinds"}]})"}}, kScene,
         "/objects/0/overrides/0/field", "unknown field 'Nope'", 1},
        {"BindingToUnknownOp", button(R"({"target": "BadRoot", "type": "Receiver", "op": "Nope"})"), {}, kScene,
         onClick + "/op", "Receiver has no operation 'Nope'"},
        {"BindingArgOfWrongKind", button(R"({"target": "BadRoot", "type": "Receiver", "op": "Pick", "arg": "three"})"),
         {}, kScene, onClick + "/arg", "arg of Pick: expected a whole number"},
        {"BindingArgForOpWithout", button(R"({"target": "BadRoot", "type": "Receiver", "op": "Pause", "arg": 1})"), {},
         kScene, onClick + "/arg", "Pause takes no argument"},
        // Only a slider's value list hands an int to its operations; a held button's lists do not.
        {"HeldButtonListWantsItsArg",
         text(R"({"objects": [{"name": "BadRoot", "components": [{"type": "Receiver"}, {"type": "Button",
            "fields": {"onPointerDown": [{"target": "BadRoot", "type": "Receiver", "op": "Pick"}]}}]}]})"),
         {}, kScene, "/objects/0/components/1/fields/onPointerDown/0", "needs a whole-number \"arg\""},
        {"BindingTargetLacksTheClass", button(R"({"target": "BadRoot", "type": "LoudReceiver", "op": "Pause"})"), {},
         kScene, onClick + "/target", "the target 'BadRoot' has no LoudReceiver"},
        {"NotJson", text("{\"objects\": [\n  {\"name\": }\n]}"), {}, kScene, "line 2, column 12", "not valid JSON"},
        {"NestedTenThousandDeep",
         [] { return "{\"objects\": [" + std::string(10'000, '[') + std::string(10'000, ']') + "]}"; }, {}, kScene,
         "/objects/0/0/0", "nested deeper than 256 levels"},
        {"FiftyMegabyteString",
         [] { return R"({"objects": [{"name": ")" + std::string(50u << 20, 'x') + R"("}]})"; }, {}, kScene,
         "line 1, column 23", "longer than the limit"},
        {"MissingSceneFile", nullptr, {}, kScene, "", "missing file"},
        {"GeneratedNoteNotAString", text(R"({"generated": true, "objects": []})"), {}, kScene, "/generated",
         "expected a note naming the script"},
        {"GeneratedNoteInsideTheScene", text(R"({"objects": [{"name": "BadRoot", "generated": "by hand"}]})"), {},
         kScene, "/objects/0/generated", "unknown key 'generated'"},
        {"GeneratedNoteBelowATemplateRoot", text(R"({"objects": [{"name": "BadRoot", "template": "templates/g.json"}]})"),
         {{"templates/g.json", R"({"name": "G", "children": [{"name": "C", "generated": "x"}]})"}}, "templates/g.json",
         "/children/0/generated", "unknown key 'generated'"},
    };
}

class BadSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

// Loads a good scene, then asks for the bad one, and checks that the refusal is reported and that
// the world is as it was. The files are written before the library is built, because it reads
// build.json on construction.
TEST_P(BadSceneTest, IsRefusedWholeAndTheCurrentSceneStays) {
    const BadCase& c = GetParam();
    ContentDir dir;
    dir.write("build.json", R"({"scenes": ["Good", "Bad"]})");
    dir.write("scenes/Good.json", R"({"objects": [{"name": "GoodRoot", "components": [{"type": "Receiver"}]}]})");
    // A case with a null function writes no file, though build.json still lists Bad. That is how
    // the missing scene file is tested.
    if (c.scene) dir.write(kScene, c.scene());
    for (auto& [file, content] : c.extra) dir.write(file, content);
    ContentLibrary lib(world, dir.root());
    load("Good");
    ASSERT_EQ(world.scenes().activeScene(), "Good") << describe(lib.lastSceneErrors());
    // Taken once Good is loaded and before Bad is asked for, so any later difference comes from
    // the bad load.
    const size_t objects = world.objectCount();

    load("Bad");
    const ContentErrors& errors = lib.lastSceneErrors();
    bool found = false;
    // One matching error is enough, since a fault may bring others with it, such as the scene's
    // complaint that a broken template cannot be loaded. Searching backwards from position 0 can
    // match only at the start, which makes it a prefix test.
    for (const ContentError& e : errors)
        found = found || (e.file == c.file && e.where.rfind(c.where, 0) == 0 &&
                          e.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << "wanted " << c.file << ": " << c.where << "...: ..." << c.reason << "...; got"
                       << describe(errors);
    EXPECT_TRUE(world.log().contains(c.reason));
    EXPECT_EQ(world.scenes().activeScene(), "Good");
    EXPECT_TRUE(world.find("GoodRoot"));
    EXPECT_EQ(world.objectCount(), objects + c.kept);  // nothing of the bad file, nor of a bad template
    // One more frame, so that objects created or destroyed late would also show in the count.
    frame();
    EXPECT_EQ(world.objectCount(), objects + c.kept);
}

// The label becomes the last part of the test's name. gtest needs these names to be unique and
// free of spaces and punctuation, so a new label must be too.
INSTANTIATE_TEST_SUITE_P(Cases, BadSceneTest, ::testing::ValuesIn(badCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// A script-written scene or template says so at its top; the note is only a note.
TEST_F(SceneFileTest, GeneratedFilesCarryTheirNoteAtTheTop) {
    ContentDir dir;
    dir.write("build.json", R"({"scenes": ["Made"]})");
    // Scene and template both carry the note as a top-level key, where it is accepted; the bad
    // cases above refuse it on an object inside a scene and below a template's root.
    dir.write("scenes/Made.json", R"({"generated": "by scripts/gen.py", "objects": [
        {"name": "Root", "template": "templates/t.json"}]})");
    dir.write("templates/t.json", R"({"generated": "by scripts/gen.py", "name": "T", "children": [{"name": "C"}]})");
    ContentLibrary lib(world, dir.root());
    load("Made");
    EXPECT_EQ(world.scenes().activeScene(), "Made") << describe(lib.lastSceneErrors());
    // Root is the scene's name for the instance and C comes from the template, so the noted
    // template was really expanded.
    EXPECT_TRUE(world.find("Root/C"));
}

TEST_F(SceneFileTest, EveryProblemOfAFileIsReportedWithItsPlace) {
    ContentDir dir;
    dir.write("build.json", R"({"scenes": ["Bad"]})");
    // Four faults of different kinds: a bool for a number, a reference to nothing, an unknown
    // component, and a single number where a scale vector belongs.
    dir.write(kScene, R"({"objects": [
        {"name": "A", "components": [{"type": "AllKinds", "fields": {"Speed": true, "Panel": "Nowhere"}}]},
        {"name": "B", "components": [{"type": "Nope"}], "children": [{"name": "C", "scale": 1}]}]})");
    ContentLibrary lib(world, dir.root());
    load("Bad");
    std::vector<std::string> places;
    for (const ContentError& e : lib.lastSceneErrors()) places.push_back(e.where);
    // Panel belongs to the first object yet comes last. References can point forward to objects
    // further down the file, so they are resolved only after the whole file has been read.
    EXPECT_EQ(places, (std::vector<std::string>{"/objects/0/components/0/fields/Speed", "/objects/1/components/0/type",
                                                "/objects/1/children/0/scale", "/objects/0/components/0/fields/Panel"}));
    // No scene was loaded earlier, so both counts stay at zero: even the parts of the file without
    // a fault leave nothing behind.
    EXPECT_EQ(world.scenes().loadCount(), 0u);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(SceneFileTest, BadBuildListLoadsNoScene) {
    struct Case {
        const char* label;
        // Changes the folder before the library is built, because the build list is read in its
        // constructor.
        std::function<void(const ContentDir&)> setUp;
        const char* where;
        const char* reason;
    };
    const Case cases[] = {
        {"no folder", [](const ContentDir& d) { fs::remove_all(d.root()); }, "", "does not exist"},
        {"no build.json", [](const ContentDir&) {}, "", "missing file"},
        {"not a list", [](const ContentDir& d) { d.write("build.json", R"({"scenes": "Main"})"); }, "/",
         "expected {\"scenes\""},
        {"a path for a name", [](const ContentDir& d) { d.write("build.json", R"({"scenes": ["Main", "../x"]})"); },
         "/scenes/1", "must be a plain file name"},
        {"listed twice", [](const ContentDir& d) { d.write("build.json", R"({"scenes": ["Main", "Main"]})"); },
         "/scenes/1", "listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ContentDir dir;
        // A valid Main.json is written first in each case, so a refused load can be blamed on the
        // build list and not on a missing scene. The first case then removes it along with the
        // whole folder.
        dir.write("scenes/Main.json", R"({"objects": []})");
        c.setUp(dir);
        // Each case gets a fresh world, so no build list or scene from an earlier library can
        // carry over.
        World w;
        ContentLibrary lib(w, dir.root());
        ASSERT_EQ(lib.buildListErrors().size(), 1u) << describe(lib.buildListErrors());
        // Compared in full, unlike the prefix match of the bad scenes: an empty string here means
        // that the error has no place.
        EXPECT_EQ(lib.buildListErrors()[0].where, c.where);
        EXPECT_NE(lib.buildListErrors()[0].reason.find(c.reason), std::string::npos) << lib.buildListErrors()[0].text();
        // One bad entry empties the whole list. In two of the cases the first name, Main, is fine
        // by itself but still cannot be loaded.
        EXPECT_TRUE(lib.buildList().empty());
        EXPECT_FALSE(w.scenes().load("Main"));
    }
}

// The outer template's root is a copy of the inner one, noted after the inner
// one was loaded on the way: its note must land in the outer's own entry.
TEST_F(SceneFileTest, ATemplateWhoseRootIsAnotherTemplateLoadsThroughANestedChain) {
    ContentDir dir;
    dir.write("build.json", R"({"scenes": ["Main"]})");
    // Loading a needs b first, and b needs c, so three loads are open at once. Each level gives
    // the root a new name, and the scene's own name, Placed, wins in the end.
    dir.write("templates/a.json", R"({"template": "templates/b.json", "name": "A"})");
    dir.write("templates/b.json", R"({"template": "templates/c.json", "name": "B"})");
    dir.write("templates/c.json", R"({"name": "C", "children": [{"name": "Leaf"}]})");
    dir.write("scenes/Main.json", R"({"objects": [{"template": "templates/a.json", "name": "Placed"}]})");
    ContentLibrary lib(world, dir.root());
    load("Main");
    ASSERT_EQ(world.scenes().activeScene(), "Main") << describe(lib.lastSceneErrors());
    // Leaf is defined only in c.json, so finding it under Placed shows that the children came
    // through all three levels.
    EXPECT_TRUE(world.find("Placed/Leaf"));
}

TEST_F(SceneFileTest, ABuildListNamesEachRepeatedSceneOnceInLinearTime) {
    ContentDir dir;
    // The names sit at A 0, B 1, A 2, A 3, B 4, and C from 5 to 20004. Each name is reported at
    // its second appearance only: 2, 4 and 6. The third A and the other 19,998 Cs add nothing,
    // which keeps the error list short as well.
    std::string names = R"("A", "B", "A", "A", "B")";
    for (int i = 0; i < 20'000; ++i) names += R"(, "C")";  // every name against every earlier one would be 2*10^8
    dir.write("build.json", R"({"scenes": [)" + names + "]}");
    ContentLibrary lib(world, dir.root());
    std::vector<std::string> places;
    for (const ContentError& e : lib.buildListErrors()) places.push_back(e.where + " " + e.reason);
    EXPECT_EQ(places, (std::vector<std::string>{"/scenes/2 scene 'A' is listed twice",
                                                "/scenes/4 scene 'B' is listed twice",
                                                "/scenes/6 scene 'C' is listed twice"}));
}

TEST_F(SceneFileTest, ABrokenTemplateIsReadOnceHoweverOftenItIsUsed) {
    ContentDir dir;
    dir.write("build.json", R"({"scenes": ["Main"]})");
    dir.write("templates/broken.json", R"({"name": "T", "components": [{"type": "Nope"}]})");
    dir.write("scenes/Main.json", R"({"objects": [{"template": "templates/broken.json"},
        {"template": "templates/broken.json"}, {"template": "templates/broken.json"}]})");
    ContentLibrary lib(world, dir.root());
    // The second round loads the same scene through the same library, so it shows what is
    // remembered about a template that failed.
    for (int round = 0; round < 2; ++round) {
        load("Main");
        size_t own = 0, uses = 0;
        for (const ContentError& e : lib.lastSceneErrors()) {
            // Adds a bool as 0 or 1. The first count is of errors in the template file itself, the
            // second of objects that could not use it.
            own += e.file == "templates/broken.json";
            uses += e.reason.find("template 'templates/broken.json' cannot be loaded") != std::string::npos;
        }
        // Round 0 reads the file and reports its unknown component once, not three times. Round 1
        // answers from the remembered failure, so the template's own error is absent.
        EXPECT_EQ(own, round == 0 ? 1u : 0u) << "the file's own problem, told when it is read" << describe(lib.lastSceneErrors());
        // Still three in round 1: the uses are reported on each load, and the list starts afresh,
        // or it would hold six.
        EXPECT_EQ(uses, 3u) << describe(lib.lastSceneErrors());
    }
}

// One library over many changing files (the content fuzzer): after a clear, no
// answer may come from what was read before, and no dormant tree may be left behind.
TEST_F(SceneFileTest, AClearedCacheReadsEveryFileAgainAndFreesItsTemplates) {
    ContentDir dir;
    dir.write("build.json", R"({"scenes": ["Main"]})");
    // The Coin field names the template itself, so its tree refers to its own root. Clearing must
    // free the tree despite that loop.
    dir.write("templates/t.json", R"({"name": "First", "children": [{"name": "Leaf"}],
        "components": [{"type": "AllKinds", "fields": {"Coin": "templates/t.json"}}]})");
    dir.write("templates/broken.json", R"({"name": "B", "components": [{"type": "Nope"}]})");
    dir.write("materials/m.json", R"({"color": [1, 0, 0]})");
    ContentLibrary lib(world, dir.root());
    // The count before any template is loaded, against which leftovers are measured after the
    // clear.
    const size_t bare = world.objectCount();
    ContentErrors errors;
    const TemplateRef first = lib.loadTemplate("templates/t.json", errors);
    const MaterialRef red = lib.loadMaterial("materials/m.json", errors);
    ASSERT_TRUE(first && red) << describe(errors);
    GameObject& copy = world.instantiate(*first.root);
    // Loaded on purpose while broken, so that the library remembers a failure which the clear then
    // has to forget.
    EXPECT_FALSE(lib.loadTemplate("templates/broken.json", errors));

    dir.write("templates/t.json", R"({"name": "Second"})");
    dir.write("templates/broken.json", R"({"name": "Mended"})");
    dir.write("materials/m.json", R"({"color": [0, 0, 1]})");
    // The files are rewritten before this call, so any old answer after it can only have come from
    // the cache.
    lib.clearCache();
    // The reference turns false once its tree is gone, so holding a TemplateRef does not keep the
    // template alive. Code that needs the objects longer must make a copy, as was done above.
    EXPECT_FALSE(first) << "the cleared template's tree is freed";
    // Template and copy had two objects each, a root and its Leaf. The template's two are freed
    // and the copy's two stay, since a copy does not depend on the tree it came from.
    EXPECT_EQ(world.objectCount(), bare + 2) << "only the copy (and its leaf) is left";
    EXPECT_EQ(copy.name(), "First");
    // Unlike a template, a material lives on while a reference to it is held: red keeps its old
    // colour although its file now says blue.
    EXPECT_EQ(red->color.r, 1.f) << "a material handed out stays as it was";

    // Drops the errors of the broken template from before the clear, so that the final check sees
    // only what the new reads report.
    errors.clear();
    const TemplateRef second = lib.loadTemplate("templates/t.json", errors);
    ASSERT_TRUE(second) << describe(errors);
    EXPECT_EQ(second.root->name(), "Second");
    // The mended file loads, so the clear has dropped remembered failures along with the good
    // entries.
    ASSERT_TRUE(lib.loadTemplate("templates/broken.json", errors)) << describe(errors);
    EXPECT_EQ(lib.loadMaterial("materials/m.json", errors)->color.b, 1.f);
    EXPECT_TRUE(errors.empty()) << describe(errors);
}

TEST(ContentPathTest, OnlyPlainRelativePathsInsideTheFolder) {
    EXPECT_EQ(contentPathProblem("templates/enemy.json"), "");
    // Two dots inside a name are harmless; only a path part that is exactly two dots climbs out of
    // its folder.
    EXPECT_EQ(contentPathProblem("templates/a..b.json"), "");
    // Backslashes and drive letters are refused whatever the platform, so content accepted on one
    // system is not read differently on another.
    for (const char* bad : {"", "/abs/x.json", "\\x.json", "C:/x.json", "..", "../x.json", "templates/../../x.json",
                            "templates\\..\\x.json"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(contentPathProblem(bad), "");
    }
    // The length is given because a view made from the bare literal would stop at the zero byte
    // and see only the plain templates/x.json. With the rest included, the path must be refused.
    EXPECT_NE(contentPathProblem(std::string_view("templates/x.json\0/../y", 23)), "");
}

}  // namespace
}  // namespace rc::test
