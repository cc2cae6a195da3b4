// How scripts name objects, components and fields, over a small scene built in code.
#include "app/references.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/common/probe.h"

namespace rc {
namespace {

/// A component with one field of each kind a reference can follow.
class Holder : public Component {
    RC_COMPONENT(Holder, Component)
    Ref<GameObject> Target;
    // A component reference can also stand where an object is wanted: it then names the object
    // that owns the component.
    Ref<test::Inert> Part;
    // The fixture keeps a null in the middle, so that an empty entry and an index past the end can
    // be told apart.
    std::vector<Ref<GameObject>> Items;
    float Speed = 1.5f;
    std::vector<int32_t> Counts{1, 2, 3};
    // One value shared by the whole class, registered with global() and written `Holder::total`
    // with two colons. Being static, it keeps what a test stores in it after the fixture is gone.
    static inline int32_t total = 0;
    static void describe(Describe<Holder>& d) {
        d.field("Target", &Holder::Target)
            .field("Part", &Holder::Part)
            .field("Items", &Holder::Items)
            .field("Speed", &Holder::Speed)
            .field("Counts", &Holder::Counts)
            .global("total", &Holder::total);
    }
};

// The roots are Hidden, Menu and a second Menu, in that order. The first Menu holds Panel (with
// Close inside), Item and Item; the second holds Brain, whose Holder is the one most references
// should find.
class ReferencesTest : public ::testing::Test {
protected:
    ReferencesTest() {
        TypeRegistry::instance().add<Holder>();
        TypeRegistry::instance().add<test::Inert>();
        // Hidden (inactive) comes first: `Holder` must still pick the active one.
        hidden = &world.createObject("Hidden");
        // This Holder keeps an empty Target, so picking it by mistake would make `@Holder.Target`
        // fail.
        hidden->addComponent<Holder>();
        hidden->setActive(false);
        menu = &world.createObject("Menu");
        panel = &world.createObject("Panel", menu);
        close = &world.createObject("Close", panel);
        item0 = &world.createObject("Item", menu);
        item1 = &world.createObject("Item", menu);
        item1->addComponent<test::Inert>();
        panel->setActive(false);
        // A second root with the same name: plain `Menu` means the first, and `Menu[1]` means this
        // one.
        menu2 = &world.createObject("Menu");
        holderObj = &world.createObject("Brain", menu2);
        holderObj->setTag("Boss");
        holder = &holderObj->addComponent<Holder>();
        holder->Target = panel;
        holder->Part = item1->getComponent<test::Inert>();
        holder->Items = {item0, nullptr, item1};
    }

    // On failure the result is null and `p` tells why, with `malformed` parting a reference that
    // cannot work from one whose target is just not there.
    GameObject* resolve(const std::string& text, RefProblem& p) { return refs.object(text, p); }

    World world;
    // Declared after `world` because members are built in declaration order and this one is built
    // from it.
    References refs{world};
    GameObject *hidden, *menu, *panel, *close, *item0, *item1, *menu2, *holderObj;
    Holder* holder;
};

TEST_F(ReferencesTest, ObjectReferencesNameTheRightObject) {
    // `#n` counts all children, while `Name[n]` counts those of that name. Under the first Menu,
    // Panel is #0 and the Items are #1 and #2, so `Menu/#2` and `Menu/Item[1]` are the same
    // object. At the root Hidden is #0, so `#1/#0/#0` goes Menu, Panel, Close.
    const std::pair<std::string, GameObject*> cases[] = {
        {"Menu", menu},
        {"Menu[1]", menu2},
        {"Menu/Panel/Close", close},  // inactive objects are reachable by path
        {"Menu/Item", item0},
        {"Menu/Item[1]", item1},
        {"Menu/#2", item1},
        {"#1/#0/#0", close},
        {"@Holder.Target", panel},
        {"@Holder.Target/Close", close},
        {"@Holder.Part", item1},  // a component field names its object
        {"@Holder.Items[2]", item1},
        {"@Menu[1]/Brain:Holder.Items[0]", item0},
        {":Holder", holderObj},  // active before inactive
        {":Inert", item1},
        {"tag:Boss", holderObj},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        RefProblem p;
        EXPECT_EQ(resolve(text, p), want) << p.message;
    }
}

// A null entry, an index past the end and a missing child are not malformed, as the scene could
// still supply them. Bad syntax, an unknown class or field, and a field that holds no object are
// malformed.
TEST_F(ReferencesTest, MissingAndMalformedReferencesAreTold) {
    struct Case {
        std::string text;
        bool malformed;
        // A part of the message, so the wording around it may change without breaking the case.
        std::string says;
    };
    const Case cases[] = {
        {"Menu/Nope", false, "'Menu' has no child 'Nope'"},
        {"Menu/Item[2]", false, "no child 'Item[2]'"},
        {"Menu/#9", false, "no child '#9'"},
        {"Nowhere", false, "no root object 'Nowhere'"},
        {"@Holder.Items[1]", false, "is empty"},
        {"@Holder.Items[7]", false, "past the end"},
        {"tag:Nobody", false, "tagged 'Nobody'"},
        {"Menu//Item", true, "bad step"},
        {"Menu/#x", true, "bad step"},
        {"Menu/Item[-1]", true, "bad step"},
        {":NoSuchClass", true, "unknown class 'NoSuchClass'"},
        {"@Holder.Speed", true, "holds a float"},
        {"@Holder.Nope", true, "has no field 'Nope'"},
        {"@Holder", true, "write @COMP.field"},
        {"", true, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RefProblem p;
        EXPECT_EQ(resolve(c.text, p), nullptr);
        EXPECT_EQ(p.malformed, c.malformed);
        EXPECT_NE(p.message.find(c.says), std::string::npos) << p.message;
    }
}

TEST_F(ReferencesTest, TypeFallsBackToInactiveObjectsAndPathTypeMustBeThere) {
    RefProblem p;
    // Both Holders are now inactive. Hidden was created first, so its Holder wins.
    holderObj->setActive(false);
    // No active Holder now: the first one on any object, in scene order.
    EXPECT_EQ(refs.component("Holder", p), hidden->getComponent<Holder>());
    // With the object named, being inactive does not matter.
    EXPECT_EQ(refs.component("Menu[1]/Brain:Holder", p), holder);
    // The object is fixed by the path, so there is no falling back to a Holder elsewhere in the
    // scene.
    EXPECT_EQ(refs.component("Menu:Holder", p), nullptr);
    EXPECT_FALSE(p.malformed);
    EXPECT_EQ(p.message, "'Menu' has no Holder");
}

TEST_F(ReferencesTest, FieldsEntriesAndClassWideValuesReadAndWrite) {
    RefProblem p;
    // No object is named, so the class name picks the active Holder on Brain, and the write must
    // show up in `holder` itself.
    auto speed = refs.field("Holder.Speed", p);
    ASSERT_TRUE(speed) << p.message;
    std::string error;
    ASSERT_TRUE(speed->set(Value(4.f), error)) << error;
    EXPECT_EQ(holder->Speed, 4.f);

    auto entry = refs.field("Menu[1]/Brain:Holder.Counts[1]", p);
    ASSERT_TRUE(entry) << p.message;
    // The kind is that of the entry, not of the list that holds it.
    EXPECT_EQ(entry->kind(), FieldKind::Int);
    ASSERT_TRUE(entry->set(Value(int32_t{20}), error)) << error;
    EXPECT_EQ(holder->Counts, (std::vector<int32_t>{1, 20, 3}));

    // Counts has entries 0 to 2. Index 3 still gives a field handle, but reading it yields an
    // empty value and writing is refused without growing the list.
    auto past = refs.field("Holder.Counts[3]", p);
    ASSERT_TRUE(past);
    EXPECT_TRUE(past->get().empty());
    EXPECT_FALSE(past->set(Value(int32_t{1}), error));
    EXPECT_EQ(holder->Counts.size(), 3u);

    auto total = refs.field("Holder::total", p);
    ASSERT_TRUE(total) << p.message;
    ASSERT_TRUE(total->set(Value(int32_t{7}), error));
    EXPECT_EQ(Holder::total, 7);
    // A string does not fit an int field, so set() reports failure through its result.
    EXPECT_FALSE(total->set(Value(std::string("x")), error));

    // In turn: an index on a field that is no list, an unknown class-wide value, an unknown field,
    // no field at all, and an unknown class.
    for (const char* bad : {"Holder.Speed[0]", "Holder::nope", "Holder.nope", "Holder", "Nope::total"}) {
        SCOPED_TRACE(bad);
        RefProblem q;
        EXPECT_FALSE(refs.field(bad, q));
        EXPECT_TRUE(q.malformed) << q.message;
    }
}

TEST_F(ReferencesTest, PathOfAddsIndexesWhereNamesRepeat) {
    // An index appears just where siblings share a name. There are two root Menus, so the first is
    // written `Menu[0]`, while Panel and Close stay plain.
    EXPECT_EQ(References::pathOf(*close), "Menu[0]/Panel/Close");
    EXPECT_EQ(References::pathOf(*item1), "Menu[0]/Item[1]");
    EXPECT_EQ(References::pathOf(*holderObj), "Menu[1]/Brain");
    RefProblem p;
    // A printed path must lead back to the same object.
    for (GameObject* o : {close, item1, holderObj}) EXPECT_EQ(resolve(References::pathOf(*o), p), o);
}

TEST_F(ReferencesTest, AComponentOnAnyReferencedObject) {
    RefProblem p;
    // REF:Type takes every kind of object reference, including ones that hold
    // dots and colons of their own.
    EXPECT_EQ(refs.component("tag:Boss:Holder", p), holder) << p.message;
    EXPECT_EQ(refs.component("@Holder.Part:Inert", p), item1->getComponent<test::Inert>()) << p.message;
    EXPECT_EQ(refs.component(":Holder:Holder", p), holder) << p.message;
    // The inner `@Holder.Part` gives the second Item, and the outer `@` then wants the Target of a
    // Holder on that object.
    EXPECT_EQ(refs.object("@@Holder.Part:Holder.Target", p), nullptr);  // Item has no Holder
    EXPECT_EQ(p.message, "'@Holder.Part' has no Holder");
    auto f = refs.field("@Holder.Items[2]:Inert.value", p);
    ASSERT_TRUE(f) << p.message;
    EXPECT_EQ(f->component, item1->getComponent<test::Inert>());
    // Read from the inside out: the object tagged Boss, its Holder, that Holder's Target (Panel),
    // then the child Close.
    EXPECT_EQ(refs.object("@tag:Boss:Holder.Target/Close", p), close) << p.message;
    // The tag is well formed but nobody wears it, so the failure counts as missing, not malformed.
    EXPECT_EQ(refs.component("tag:Nobody:Holder", p), nullptr);
    EXPECT_FALSE(p.malformed);
}

}  // namespace
}  // namespace rc
