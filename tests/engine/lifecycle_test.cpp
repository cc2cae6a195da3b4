// Component lifecycle and the order of one frame.
#include <gtest/gtest.h>

#include "tests/common/probe.h"

namespace rc::test {
namespace {

using Lines = std::vector<std::string>;

// Starts a routine and a delayed call from its own hooks, to place them in the frame.
class Scheduling : public Component {
    RC_COMPONENT(Scheduling, Component)
    void start() override {
        // The routine waits before its first line, so the frame that starts it adds no "s.routine"
        // to the journal.
        startRoutine(loop());
        // The interval is far shorter than a frame of 1/60 s, yet the test below expects a single
        // "s.call" per frame: missed repeats are not made up.
        invokeRepeating("Call", 0.0, 0.001);  // due on every frame
    }
    void fixedUpdate() override { Probe::journal->add("s.fixed"); }
    void update() override { Probe::journal->add("s.update"); }
    void lateUpdate() override { Probe::journal->add("s.late"); }
    void Call() { Probe::journal->add("s.call"); }
    Routine loop() {
        for (;;) {
            co_await nextFrame();
            Probe::journal->add("s.routine");
        }
    }
    // Gives the method the name under which invokeRepeating asks for it as a string.
    static void describe(Describe<Scheduling>& d) { d.op("Call", &Scheduling::Call); }
};

TEST_F(WorldTest, OneFrameRunsItsPhasesInOrder) {
    world.createObject("s").addComponent<Scheduling>();
    frame();  // start: schedules the routine's wait and the call
    journal.clear();
    // 1/60 s owes no fixed step on this frame, one on the next (0.0333 s > 0.02 + 0.0133 left over)
    frame();
    // The routine resumes after the updates and before the delayed call, and both come before the
    // late updates.
    EXPECT_EQ(journal.lines, (Lines{"s.fixed", "s.update", "s.routine", "s.call", "s.late"}));
}

TEST_F(WorldTest, StartComesBeforeTheFirstUpdateAndOnlyOnce) {
    probe("a");
    // Awake and enable have already run when probe() returns; only start waits for a frame.
    EXPECT_EQ(journal.lines, (Lines{"a.awake", "a.enable"}));
    frame(2);
    EXPECT_EQ(journal.with("a.s"), (Lines{"a.start"}));
    EXPECT_EQ(journal.with("a.update").size(), 2u);
    EXPECT_EQ(journal.lines[2], "a.start");
}

TEST_F(WorldTest, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
    GameObject& o = world.createObject("a");
    // Switched off before the component is added; on an active object the awake and enable hooks
    // would run at once.
    o.setActive(false);
    o.addComponent<Probe>();
    frame(3);
    EXPECT_TRUE(journal.lines.empty());
    o.setActive(true);
    // The hooks run inside setActive, with no frame in between. Later activations repeat enable
    // but not awake.
    EXPECT_EQ(journal.lines, (Lines{"a.awake", "a.enable"}));
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(journal.with("a.awake").size(), 1u);
    EXPECT_EQ(journal.with("a.enable").size(), 2u);
}

TEST_F(WorldTest, DisabledComponentIsCreatedButNeverStarted) {
    GameObject& o = world.createObject("a");
    o.setActive(false);
    Probe& p = o.addComponent<Probe>();
    // Disabled while the object is still inactive, so that activation finds it disabled: it gets
    // awake but neither enable nor start.
    p.setEnabled(false);
    o.setActive(true);
    frame(2);
    EXPECT_EQ(journal.lines, (Lines{"a.awake"}));
    p.setEnabled(true);
    frame();
    EXPECT_EQ(journal.lines, (Lines{"a.awake", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(WorldTest, HierarchyOrderIsParentsFirstForEveryHook) {
    GameObject& root = world.createObject("root");
    // The tree is built inactive so that a single activation sends all the hooks. Root's probe is
    // added last and must still come first, which shows that the order follows the hierarchy and
    // not the order of adding.
    root.setActive(false);
    GameObject& a = probe("a", &root);
    probe("a1", &a);
    probe("b", &root);
    root.addComponent<Probe>();
    root.setActive(true);
    EXPECT_EQ(journal.lines, (Lines{"root.awake", "root.enable", "a.awake", "a.enable", "a1.awake",
                                    "a1.enable", "b.awake", "b.enable"}));
    journal.clear();
    frame();
    // Depth first: a's child a1 comes before a's sibling b, and the four starts come before any
    // other hook of the frame.
    EXPECT_EQ((Lines{journal.lines[0], journal.lines[1], journal.lines[2], journal.lines[3]}),
              (Lines{"root.start", "a.start", "a1.start", "b.start"}));
    journal.clear();
    world.destroy(root);
    frame();
    EXPECT_EQ(journal.with("root.d"), (Lines{"root.disable", "root.destroy"}));
    // The objects live through this frame's updates first, so only the last eight lines, two hooks
    // for four objects, belong to the removal. The whole tree is disabled before the first destroy
    // hook runs.
    Lines tail(journal.lines.end() - 8, journal.lines.end());
    EXPECT_EQ(tail, (Lines{"root.disable", "a.disable", "a1.disable", "b.disable", "root.destroy", "a.destroy",
                           "a1.destroy", "b.destroy"}));
}

// Adds a probe to another object during its own update.
class Spawner : public Component {
    RC_COMPONENT(Spawner, Component)
    bool done = false;
    void update() override {
        // Without the flag each frame would add another "late" object and its lines would spoil
        // the journal.
        if (done) return;
        done = true;
        world().createObject("late").addComponent<Probe>();
    }
};

TEST_F(WorldTest, ComponentAddedDuringAFrameStartsBeforeItsOwnFirstUpdate) {
    world.createObject("spawner").addComponent<Spawner>();
    frame();
    // An object made during the updates gets awake and enable on the spot, but its start and first
    // update wait for the next frame.
    EXPECT_EQ(journal.lines, (Lines{"late.awake", "late.enable"}));
    frame();
    EXPECT_EQ(journal.lines, (Lines{"late.awake", "late.enable", "late.start", "late.update", "late.late"}));
}

TEST_F(WorldTest, DestroyRemovesAtTheEndOfTheFrameAndHandlesTurnNull) {
    GameObject& o = probe("a");
    Ref<GameObject> ref = &o;
    // A second handle, to the component, which must turn null along with its object although only
    // the object is destroyed.
    Ref<Probe> comp = o.getComponent<Probe>();
    frame();
    world.destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(world.find("a"), nullptr);
}

TEST_F(WorldTest, DestroyAfterDelayCountsGameTime) {
    GameObject& o = probe("a");
    Ref<GameObject> ref = &o;
    world.destroy(o, 1.0);
    // 59 frames of 1/60 s make 0.983 s, short of the delay; the sixtieth reaches 1.0 s and removes
    // the object.
    frame(59);
    EXPECT_TRUE(ref);
    frame();
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, NeverActivatedObjectGetsNoDestroyHook) {
    GameObject& o = world.createObject("a");
    o.setActive(false);
    o.addComponent<Probe>();
    // Awake never ran on this probe, so there is nothing for a destroy hook to pair with and the
    // journal stays empty.
    world.destroy(o);
    frame();
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(WorldTest, HooklessComponentsAreNotListedForFrames) {
    for (int i = 0; i < 100; ++i) world.createObject("o").addComponent<Inert>();
    probe("p");
    // Of 101 components only the probe is listed, and that before any frame has run.
    EXPECT_EQ(world.updateListSize(), 1u);
}

class Disabler : public Component {
    RC_COMPONENT(Disabler, Component)
    Ref<GameObject> victim;
    void update() override {
        // The handle is tested first because it is null when no victim was set or the victim has
        // been removed.
        if (victim) victim->setActive(false);
    }
};

TEST_F(WorldTest, DisablingDuringUpdatesSkipsTheRestOfThisFrame) {
    GameObject& b = probe("b");
    GameObject& a = world.createObject("a");
    a.addComponent<Disabler>().victim = &b;
    // b was listed first, so it updates once; from the next frame on it is gone.
    frame(2);
    EXPECT_EQ(journal.with("b.update").size(), 1u);
}

TEST_F(WorldTest, LookupsSeeOnlyActiveObjects) {
    GameObject& a = world.createObject("a");
    a.setTag("Enemy");
    GameObject& b = world.createObject("b", &a);
    b.setTag("Enemy");
    world.createObject("c").setTag("Enemy");
    EXPECT_EQ(world.countWithTag("Enemy"), 3u);
    EXPECT_EQ(world.find("a/b"), &b);
    a.setActive(false);
    // b is still active itself but sits below the inactive a, so both drop out and only c counts.
    EXPECT_EQ(world.countWithTag("Enemy"), 1u);
    EXPECT_EQ(world.find("b"), nullptr);
    EXPECT_EQ(world.findWithTag("Enemy")->name(), "c");
    EXPECT_EQ(a.findChild("b"), &b);  // a path below an object finds inactive ones too
    EXPECT_EQ(a.child(0), &b);
    EXPECT_EQ(a.child(1), nullptr);
}

TEST_F(WorldTest, PathLookupsSkipInactiveObjectsOnTheWay) {
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b", &a);
    GameObject& c = world.createObject("c", &b);
    EXPECT_EQ(world.find("a/b/c"), &c);
    c.setActive(false);
    EXPECT_EQ(world.find("a/b/c"), nullptr) << "the object at the end is inactive";
    // Switched back on so that b alone is to blame for the failed lookups below.
    c.setActive(true);
    b.setActive(false);
    EXPECT_EQ(world.find("a/b"), nullptr);
    EXPECT_EQ(world.find("a/b/c"), nullptr) << "active itself, but below an inactive object";
    EXPECT_EQ(a.findChild("b/c"), &c);
}

TEST_F(WorldTest, StaleHandleRefusesTheObjectThatReusedItsSlot) {
    GameObject& old = world.createObject("old");
    // Copied now, since the object is gone after the frame and can no longer be asked.
    const HandleTable::Id oldId = old.handleId();
    Ref<GameObject> stale = &old;
    world.destroy(old);
    frame();
    // The freed slot is the next one taken: the newcomer must not answer the old handle.
    GameObject& fresh = world.createObject("fresh");
    ASSERT_EQ(fresh.handleId().index, oldId.index) << "the test needs the slot to be reused";
    // The slot index is the same for both objects, so the handle has to notice the change by more
    // than its index.
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_FALSE(stale);
    EXPECT_EQ(Ref<GameObject>(&fresh).get(), &fresh);
}

TEST_F(WorldTest, ComponentLookupsInParentsAndChildren) {
    GameObject& root = world.createObject("root");
    root.addComponent<Inert>().value = 1;
    GameObject& mid = world.createObject("mid", &root);
    GameObject& leaf = world.createObject("leaf", &mid);
    leaf.addComponent<Inert>().value = 3;
    // mid has no Inert of its own: the search upwards finds root's 1, the one downwards finds
    // leaf's 3.
    EXPECT_EQ(mid.getComponentInParent<Inert>()->value, 1);
    EXPECT_EQ(mid.getComponentInChildren<Inert>()->value, 3);
    // The search includes the object it starts from and goes down more than one level: root and
    // leaf make two.
    EXPECT_EQ(root.getComponentsInChildren<Inert>().size(), 2u);
    leaf.setActive(false);
    EXPECT_EQ(mid.getComponentInChildren<Inert>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<Inert>(true)->value, 3);
    EXPECT_EQ(root.getComponent(Inert::staticType()), root.getComponent<Inert>());
}

TEST_F(WorldTest, WorldTransformFollowsParents) {
    GameObject& parent = world.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = world.createObject("c", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) doubles to (0, 0, 2), the 90 degree turn about y takes it to (2, 0, 0),
    // and the parent's position makes it (12, 0, 0).
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Sets a world position: below a parent scaled by 2, a world height of 5 is a local height of
    // 2.5.
    child.transform().setPosition({0, 5, 0});
    EXPECT_NEAR(child.transform().position().y, 5, 1e-4);
    child.setParent(nullptr);  // keeps its world pose
    // Without a parent local and world agree, so the local height is now 5 and the parent's 90
    // degree turn has become the child's own.
    EXPECT_NEAR(child.transform().localPosition().y, 5, 1e-4);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
}

}  // namespace
}  // namespace rc::test
