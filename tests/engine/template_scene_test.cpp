// Templates (copies with remapped references) and scene loading.
#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

using Lines = std::vector<std::string>;

// The count is static, so it outlives each Counter instance and each test in the same process; a
// test that checks it must reset it first. Registering it in describe also makes it readable by
// name through staticType().global("loadsSeen").
class Counter : public Component {
    RC_COMPONENT(Counter, Component)
    static inline int32_t loadsSeen = 0;  // class-wide: lives across loads
    void awake() override { ++loadsSeen; }
    static void describe(Describe<Counter>& d) { d.global("loadsSeen", &Counter::loadsSeen); }
};

TEST_F(WorldTest, TemplateCopyRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject& outside = world.createObject("outside");
    GameObject& root = world.createAsset("Coin");
    GameObject& child = world.createAsset("Shine", &root);
    child.transform().setLocalPosition({0, 1, 0});
    Probe& rootProbe = root.addComponent<Probe>();
    Probe& childProbe = child.addComponent<Probe>();
    rootProbe.value = 7;
    rootProbe.target = &child;       // inside: remapped
    rootProbe.peer = &childProbe;    // inside: remapped
    childProbe.target = &outside;    // outside: kept
    // A disabled component still gets its awake hook in the copy but no enable hook, which is why
    // the journal below has "Shine.awake" without "Shine.enable".
    childProbe.setEnabled(false);
    EXPECT_TRUE(journal.lines.empty());  // a template never runs

    // The position applies to the root of the copy. The child keeps its local offset, so (5, 0, 0)
    // plus (0, 1, 0) puts it at x 5, y 1.
    GameObject& copy = world.instantiate(root, {5, 0, 0}, kIdentity);
    Probe* cp = copy.getComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    GameObject* copyChild = copy.child(0);
    ASSERT_NE(copyChild, nullptr);
    EXPECT_EQ(cp->value, 7);
    EXPECT_EQ(cp->target.get(), copyChild);
    EXPECT_EQ(cp->peer.get(), copyChild->getComponent<Probe>());
    EXPECT_EQ(copyChild->getComponent<Probe>()->target.get(), &outside);
    EXPECT_FALSE(copyChild->getComponent<Probe>()->enabled());
    EXPECT_NEAR(copyChild->transform().position().y, 1, 1e-5);
    EXPECT_NEAR(copyChild->transform().position().x, 5, 1e-5);
    // The copy is created at once; only its enabled component.
    EXPECT_EQ(journal.lines, (Lines{"Coin.awake", "Coin.enable", "Shine.awake"}));
    // Start hooks wait for a frame, unlike awake and enable, which ran inside instantiate.
    frame();
    EXPECT_EQ(journal.with("Coin.start").size(), 1u);
    EXPECT_TRUE(world.find("Coin"));
}

// Fixture with three scene loaders. A loader fills the world it is given and returns true, or sets
// the error text and returns false.
class SceneTest : public WorldTest {
protected:
    SceneTest() {
        // Positions in this list are the indices load accepts: 0 is Menu, 1 is Level, and 7 is out
        // of range.
        world.scenes().setBuildList({"Menu", "Level"});
        world.scenes().define("Menu", [](World& w, std::string&) {
            w.createObject("MenuRoot").addComponent<Counter>();
            return true;
        });
        world.scenes().define("Level", [](World& w, std::string&) {
            GameObject& r = w.createObject("LevelRoot");
            r.addComponent<Probe>();
            w.createObject("Child", &r).addComponent<Counter>();
            return true;
        });
        // Creates an object before failing, so a test can check that partial work is discarded.
        world.scenes().define("Broken", [](World& w, std::string& error) {
            w.createObject("Half").addComponent<Probe>();
            error = "bad field";
            return false;
        });
    }
    // Requests the scene and runs the frame whose end performs the switch. On return the new
    // objects are awake and enabled, but their start hooks come a frame later.
    void load(const std::string& name) {
        world.scenes().load(name);
        frame();
    }
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndReplacesTheScene) {
    // Clears what earlier tests in this process may have counted.
    Counter::loadsSeen = 0;
    load("Menu");
    EXPECT_EQ(world.scenes().activeScene(), "Menu");
    EXPECT_TRUE(world.find("MenuRoot"));
    world.scenes().load(1);
    EXPECT_TRUE(world.find("MenuRoot"));  // not before the frame ends
    frame();
    EXPECT_EQ(world.scenes().activeScene(), "Level");
    EXPECT_EQ(world.find("MenuRoot"), nullptr);
    EXPECT_TRUE(world.find("LevelRoot/Child"));
    EXPECT_EQ(journal.lines, (Lines{"LevelRoot.awake", "LevelRoot.enable"}));
    frame();
    EXPECT_EQ(journal.with("LevelRoot.start").size(), 1u);
    // One Counter woke in Menu and one in Level, so the count went 0, 1, 2 although the first
    // instance is gone.
    EXPECT_EQ(Counter::loadsSeen, 2);  // class-wide values live on
    EXPECT_EQ(Counter::staticType().global("loadsSeen")->get().data, Value(int32_t{2}).data);
}

TEST_F(SceneTest, SurvivingObjectsStayAcrossLoads) {
    load("Menu");
    GameObject& music = world.createObject("Music");
    music.addComponent<Probe>();
    world.dontDestroyOnLoad(music);
    // Track is attached after Music was marked, and still survives as part of its subtree.
    // Comparing addresses below shows it is the same object and not a rebuilt one.
    GameObject& child = world.createObject("Track", &music);
    load("Level");
    EXPECT_TRUE(world.find("Music"));
    EXPECT_EQ(world.find("Music/Track"), &child);
    EXPECT_TRUE(journal.with("Music.destroy").empty());
    // A second load shows that the mark is not used up by the first.
    load("Menu");
    EXPECT_TRUE(world.find("Music"));
}

TEST_F(SceneTest, UnknownOrBrokenSceneKeepsTheCurrentOne) {
    load("Menu");
    // An unknown name or index is refused by the call itself, so no frame is needed before
    // checking.
    EXPECT_FALSE(world.scenes().load("Nowhere"));
    EXPECT_TRUE(world.log().contains("Nowhere"));
    EXPECT_FALSE(world.scenes().load(7));
    // With Broken listed, the failure tested next comes from its loader returning false during the
    // switch, not from an unknown name.
    world.scenes().setBuildList({"Menu", "Level", "Broken"});
    load("Broken");
    EXPECT_EQ(world.scenes().activeScene(), "Menu");
    EXPECT_TRUE(world.find("MenuRoot"));
    EXPECT_EQ(world.find("Half"), nullptr);
    EXPECT_TRUE(journal.with("Half").empty());  // never half-loaded: no hooks ran
    EXPECT_TRUE(world.log().contains("bad field"));
}

// Its destroy hook leaves an object behind and takes another root under itself.
class Litterer : public Component {
    RC_COMPONENT(Litterer, Component)
    Ref<GameObject> adopt;
    void onDestroy() override {
        // The Probe journals the destruction of the new object, which lets the test count how many
        // were removed.
        world().createObject("Litter").addComponent<Probe>();
        if (adopt) adopt->setParent(&gameObject());
    }
};

// Objects created or reparented while the old scene is being torn down must go with it. One pass
// over a list of roots taken beforehand would miss each Litter.
TEST_F(SceneTest, UnloadRemovesWhatDestroyHooksCreateOrMove) {
    load("Menu");
    GameObject& messy = world.createObject("Messy");
    GameObject& adoptee = probe("Adoptee");  // a later root than the one taking it
    messy.addComponent<Litterer>().adopt = &adoptee;
    // This one has no adopt target, so it just leaves a Litter; with Messy's that makes the two
    // destroy lines expected below.
    world.createObject("Tidy").addComponent<Litterer>();
    GameObject& keeper = world.createObject("Keeper");
    world.dontDestroyOnLoad(keeper);
    load("Level");
    EXPECT_EQ(world.scenes().activeScene(), "Level");
    for (const char* gone : {"Litter", "Messy", "Tidy", "Adoptee", "MenuRoot"}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(world.find(gone), nullptr);
    }
    EXPECT_EQ(journal.with("Adoptee.destroy").size(), 1u);  // moved under a dying root: goes with it
    EXPECT_EQ(journal.with("Litter.destroy").size(), 2u);
    std::vector<std::string> roots;
    for (GameObject* r : world.roots()) roots.push_back(r->name());
    // Comparing the whole list also catches leftovers that the name checks above don't mention.
    EXPECT_EQ(roots, (Lines{"Keeper", "LevelRoot"}));
}

TEST_F(WorldTest, TemplatesRefuseToBeDestroyed) {
    GameObject& tpl = world.createAsset("Coin");
    Inert& part = tpl.addComponent<Inert>();
    world.destroy(tpl);
    world.destroy(part);
    // Gives a destruction deferred to the frame a chance to happen, so the checks below test the
    // refusal and not a delay. The two log lines are one per refused call.
    frame();
    EXPECT_EQ(world.log().lines().size(), 2u);
    EXPECT_TRUE(world.log().contains("Coin"));
    EXPECT_EQ(tpl.getComponent<Inert>(), &part);
    GameObject& copy = world.instantiate(tpl);  // the template still serves
    EXPECT_NE(copy.getComponent<Inert>(), nullptr);
}

TEST_F(SceneTest, PendingCallsOfTheOldSceneDie) {
    load("Level");
    Probe* p = world.find("LevelRoot")->getComponent<Probe>();
    p->invoke("Ping", 1.0);
    // The call is due after 1 second but its scene is unloaded within a frame. From here p refers
    // to a destroyed component, so the test reads the journal instead.
    load("Menu");
    waitReal(2.0);
    EXPECT_TRUE(journal.with("LevelRoot.Ping").empty());
}

}  // namespace
}  // namespace rc::test
