// Physics: contacts and their hooks, bodies and forces, shapes, queries, forced contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/physics/physics.h"
#include "engine/services/log.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

using Lines = std::vector<std::string>;

// Writes "<object>.<hook>:<other object>" for every contact hook.
class Contacts : public Component {
    // note() writes to whatever journal Probe::journal points at, which is how CaseWorld can
    // redirect the lines. Solid contacts are noted on their beginning alone, so a lasting touch
    // leaves one "hit" line and no stay or exit.
    RC_COMPONENT(Contacts, Component)
    std::function<void(Collider&)> onEnter;  // extra work inside the enter hook
    void onTriggerEnter(Collider& o) override {
        note("enter", o);
        // Runs after the line is written, so the journal shows the enter even if this work
        // switches a collider off.
        if (onEnter) onEnter(o);
    }
    void onTriggerStay(Collider& o) override { note("stay", o); }
    void onTriggerExit(Collider& o) override { note("exit", o); }
    void onCollisionEnter(const Collision& c) override {
        note("hit", *c.collider);
        last = c;
    }
    // A copy of the latest collision, so tests can read it after the step. Its collider is null
    // until the first hit.
    Collision last;

private:
    void note(const char* hook, Collider& other) {
        Probe::journal->add(gameObject().name() + "." + hook + ":" + other.gameObject().name());
    }
};

// Pushes its body with a constant force, in the fixed step or once per frame.
class Pusher : public Component {
    // Both hooks use the Rigidbody without a check, so the object needs one before its first
    // update. `perFrame` picks which hook pushes; the other does nothing.
    RC_COMPONENT(Pusher, Component)
    Vec3 force{0.f};
    bool perFrame = false;
    void fixedUpdate() override {
        if (!perFrame) getComponent<Rigidbody>()->addForce(force);
    }
    void update() override {
        if (perFrame) getComponent<Rigidbody>()->addForce(force);
    }
};

/// A world of its own for one table case, with its own journal while it lives.
struct CaseWorld {
    World w;
    Journal j;
    // Initialised before the constructor body runs, so it holds the outer journal. The destructor
    // puts that back before the members go. `j` is destroyed ahead of `w`, so hooks that run while
    // the world ends must no longer write to it.
    Journal* saved = Probe::journal;
    CaseWorld() { Probe::journal = &j; }
    ~CaseWorld() { Probe::journal = saved; }
    /// An object that hears its contacts, with one collider.
    template <class Shape>
    Shape& collider(const std::string& name, bool trigger, const Vec3& at = Vec3{0.f}) {
        GameObject& o = w.createObject(name);
        // The object is in place before its collider exists, and the trigger flag is set before
        // the first step, so no contact arises from a half-made object.
        o.transform().setPosition(at);
        o.addComponent<Contacts>();
        Shape& shape = o.addComponent<Shape>();
        shape.isTrigger = trigger;
        return shape;
    }
};

class PhysicsTest : public WorldTest {
protected:
    Physics& physics() { return world.physics(); }
    /// Frames of exactly one fixed step each.
    void steps(int n) {
        // One fixed step per call, so the number of stay lines can be worked out from `n`.
        // Ordinary frames of 1/60 s do not line up with steps of 0.02 s.
        for (int i = 0; i < n; ++i) world.step(Time::kFixedStep);
    }
    GameObject& object(const std::string& name, const Vec3& at) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<Contacts>();
        return o;
    }
    // With the default size a box reaches 0.5 from its centre, so two of them overlap along an
    // axis while their centres are less than 1 apart.
    BoxCollider& box(const std::string& name, const Vec3& at, bool trigger = false, const Vec3& size = Vec3{1.f}) {
        GameObject& o = object(name, at);
        auto& b = o.addComponent<BoxCollider>();
        b.isTrigger = trigger;
        b.size = size;
        return b;
    }
    /// A dynamic box body without gravity.
    Rigidbody& bodyBox(const std::string& name, const Vec3& at) {
        GameObject& o = object(name, at);
        auto& rb = o.addComponent<Rigidbody>();
        rb.useGravity = false;
        o.addComponent<BoxCollider>();
        return rb;
    }
    size_t count(const std::string& line) const {
        size_t n = 0;
        // Matches whole lines; each comparison adds 0 or 1.
        for (auto& l : journal.lines) n += l == line;
        return n;
    }
};

// ---- enter / stay / exit ----

TEST_F(PhysicsTest, TriggerEntersOnceStaysEveryLaterStepAndExitsOnce) {
    for (int inside : {1, 2, 7}) {
        SCOPED_TRACE("steps inside: " + std::to_string(inside));
        journal.clear();
        BoxCollider& zone = box("zone", {0, 0, 0}, true);
        GameObject& visitor = box("visitor", {10, 0, 0}).gameObject();
        // At 10 m apart nothing may be heard, which shows that the lines below come from the move.
        steps(2);
        EXPECT_TRUE(journal.lines.empty());
        visitor.transform().setPosition({0.5f, 0, 0});
        // The first step inside gives the enter and the others a stay each: 7 steps make 1 enter
        // and 6 stays.
        steps(inside);
        visitor.transform().setPosition({10, 0, 0});
        // The first of these steps brings the exit; the other two would show a second one.
        steps(3);
        for (auto pair : {std::pair{"zone", "visitor"}, std::pair{"visitor", "zone"}}) {
            auto line = [&](const char* hook) { return std::string(pair.first) + "." + hook + ":" + pair.second; };
            EXPECT_EQ(count(line("enter")), 1u);
            EXPECT_EQ(count(line("stay")), size_t(inside - 1));
            EXPECT_EQ(count(line("exit")), 1u);
        }
        EXPECT_EQ(journal.lines.front(), "zone.enter:visitor");
        EXPECT_EQ(journal.lines.back(), "visitor.exit:zone");
        // Every round makes new objects with the same names, so the old ones must be gone first.
        // The step carries out the removal.
        world.destroy(zone.gameObject());
        world.destroy(visitor);
        steps(1);
    }
}

TEST_F(PhysicsTest, WhichPairsMakeContacts) {
    struct Case {
        const char* name;
        bool aTrigger, bTrigger, bBody;
        Lines expected;  // what "a" hears over two touching steps
    };
    const Case cases[] = {
        {"trigger meets static solid, no body anywhere", true, false, false, {"a.enter:b", "a.stay:b"}},
        {"trigger meets trigger", true, true, false, {"a.enter:b", "a.stay:b"}},
        {"trigger meets body", true, false, true, {"a.enter:b", "a.stay:b"}},
        {"two static solids", false, false, false, {}},
        {"static solid meets body", false, false, true, {"a.hit:b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseWorld scratch;
        World& w = scratch.w;
        scratch.collider<BoxCollider>("a", c.aTrigger);
        // Boxes 0.9 apart overlap by 0.1. `a` has no body in any case, so the body column is about
        // `b` alone.
        GameObject& b = scratch.collider<BoxCollider>("b", c.bTrigger, {0.9f, 0, 0}).gameObject();
        if (c.bBody) b.addComponent<Rigidbody>().useGravity = false;
        w.step(Time::kFixedStep);
        // The second step tells the two kinds apart: a trigger pair adds a stay, a solid pair adds
        // no line.
        w.step(Time::kFixedStep);
        EXPECT_EQ(scratch.j.with("a."), c.expected);
    }
}

// Only trigger hooks hear a trigger pair, so a pair with none on either object is
// never tested; a listener that comes later hears it from its first step.
TEST_F(PhysicsTest, TriggerPairsNobodyListensToAreNotTested) {
    auto silent = [this](const std::string& name, bool trigger) -> GameObject& {
        GameObject& o = world.createObject(name);
        o.addComponent<BoxCollider>().isTrigger = trigger;
        return o;
    };
    GameObject& a = silent("a", true);
    silent("b", true);
    GameObject& wall = silent("wall", false);
    steps(2);
    // All three colliders lie at the origin, so the zero comes from the missing listeners and not
    // from distance.
    EXPECT_EQ(physics().testedPairs(), 0u);
    auto& ears = a.addComponent<Contacts>();
    steps(2);
    // `a` now listens, which brings in a-b and a-wall. The pair of `b` and `wall` still has no
    // listener on either side and stays out.
    EXPECT_EQ(physics().testedPairs(), 2u);
    EXPECT_EQ(journal.lines, (Lines{"a.enter:b", "a.enter:wall", "a.stay:b", "a.stay:wall"}));
    // A switched-off listener still keeps its pairs: back on, it hears them stay.
    journal.clear();
    ears.setEnabled(false);
    steps(2);
    ears.setEnabled(true);
    steps(1);
    EXPECT_EQ(journal.lines, (Lines{"a.stay:b", "a.stay:wall"}));
    // Gone again, then on the solid side: that side alone makes the pair heard.
    world.destroy(ears);
    // With the listener gone the pairs are dropped. That is why `wall` hears enter below and not
    // stay, although nothing has moved.
    steps(2);
    EXPECT_EQ(physics().testedPairs(), 0u);
    journal.clear();
    wall.addComponent<Contacts>();
    steps(1);
    // The two pairs of `wall` are tested, while a-b, tested earlier, is now without a listener.
    EXPECT_EQ(physics().testedPairs(), 2u);
    EXPECT_EQ(journal.lines, (Lines{"wall.enter:a", "wall.enter:b"}));
}

class Quiet : public Component {
    // Has no contact hooks; it stands in for a component that makes no difference to whether a
    // pair is tested.
    RC_COMPONENT(Quiet, Component)
};

TEST_F(PhysicsTest, ListenerThatTakesThePlaceOfAnotherComponentIsHeard) {
    GameObject& a = world.createObject("a");
    a.addComponent<BoxCollider>().isTrigger = true;
    auto& quiet = a.addComponent<Quiet>();
    world.createObject("b").addComponent<BoxCollider>().isTrigger = true;
    steps(2);
    world.destroy(quiet);
    // Removes `quiet` without a physics step, so no step sees the object with one component less.
    // Noticing a new listener by the number of components would fail here.
    world.step(0);  // gone at the end of a frame without a physics step
    a.addComponent<Contacts>();  // as many components as at the last step
    steps(1);
    EXPECT_EQ(journal.lines, Lines{"a.enter:b"});
}

// Projectiles: a body whose only collider is a trigger. The bodies themselves have
// no shape, so only their triggers meet.
TEST_F(PhysicsTest, BodiesWithoutASolidPartMeetOnlyThroughTheirTriggers) {
    for (const char* name : {"shot1", "shot2"}) {
        GameObject& o = object(name, {0, 0, 0});
        o.addComponent<Rigidbody>().useGravity = false;
        // Both shots sit at the origin with a sphere each, which makes one pair. A solid shape
        // made up for a body without one would show as further contacts.
        o.addComponent<SphereCollider>().isTrigger = true;
    }
    steps(2);
    EXPECT_EQ(physics().testedPairs(), 1u);
    EXPECT_EQ(journal.with("shot1."), (Lines{"shot1.enter:shot2", "shot1.stay:shot2"}));
}

// Such a body is left out of the bounds search while it has no solid part; once it
// gains one, it meets what is where it has gone.
TEST_F(PhysicsTest, BodyThatGainsASolidPartMeetsWhatIsWhereItWent) {
    GameObject& shot = object("shot", {0, 0, 0});
    auto& rb = shot.addComponent<Rigidbody>();
    rb.useGravity = false;
    rb.setVelocity({5, 0, 0});
    box("wall", {5.9f, 0, 0});
    // At 5 m/s and 0.02 s a step, 50 steps carry the body 5 m. It has no collider yet, so nothing
    // may be heard on the way.
    steps(50);
    rb.setVelocity({0, 0, 0});
    steps(1);
    ASSERT_NEAR(shot.transform().position().x, 5.f, 0.2f);
    EXPECT_TRUE(journal.lines.empty());
    // The sphere reaches from 5 to about 5.5, and the wall begins at 5.4. The hit shows that the
    // body is looked for where it is now and not where it started.
    shot.addComponent<SphereCollider>();
    steps(2);
    EXPECT_EQ(journal.with("shot."), Lines{"shot.hit:wall"});
}

TEST_F(PhysicsTest, StaysOfAStepComeBeforeItsExits) {
    // A zone hides its marker on any exit and shows it on stay: the exit must come last.
    box("zone", {0, 0, 0}, true, Vec3{4.f});
    // The zone reaches 2 m from its centre, so it holds both boxes. `a` stays while `b` leaves,
    // which gives one step with a stay and an exit. The solid boxes have no bodies and make no
    // contact with each other.
    box("a", {0, 0, 0});
    GameObject& b = box("b", {1, 0, 0}).gameObject();
    steps(1);
    journal.clear();
    b.transform().setPosition({20, 0, 0});
    steps(1);
    EXPECT_EQ(journal.with("zone."), (Lines{"zone.stay:a", "zone.exit:b"}));
}

TEST_F(PhysicsTest, ContactsComeOnlyWithFixedSteps) {
    box("zone", {0, 0, 0}, true);
    box("visitor", {0.5f, 0, 0});
    world.setTimeScale(0.0001);
    // At 1/60 s frames one step of 0.02 s game time takes 12,000 frames.
    int frames = 0;
    // The limit ends the loop if no contact ever comes; the expected count lies well below it.
    while (journal.lines.empty() && frames < 13000) {
        frame();
        ++frames;
    }
    // Allows one frame either way, because thousands of tiny additions may reach 0.02 a frame
    // early or late.
    EXPECT_NEAR(frames, 12000, 1);
    EXPECT_EQ(journal.lines, (Lines{"zone.enter:visitor", "visitor.enter:zone"}));
}

TEST_F(PhysicsTest, OnlyEnabledComponentsOnActiveObjectsHear) {
    BoxCollider& zone = box("zone", {0, 0, 0}, true);
    box("visitor", {0.5f, 0, 0});
    // Switches off the listener and leaves the collider on, so the pair still exists and the other
    // side still hears it.
    zone.gameObject().getComponent<Contacts>()->setEnabled(false);
    steps(1);
    EXPECT_EQ(journal.lines, (Lines{"visitor.enter:zone"}));
}

// A collider that goes away leaves silently, and meets its contacts again on return.
TEST_F(PhysicsTest, ColliderThatGoesAwayLeavesWithoutExit) {
    struct Case {
        const char* name;
        // `back` is null where there is nothing to bring back. The collider must not be used after
        // its object was destroyed, and the test of `c.back` below sees to that.
        std::function<void(BoxCollider&)> leave, back;
    };
    const Case cases[] = {
        {"collider disabled", [](BoxCollider& c) { c.setEnabled(false); }, [](BoxCollider& c) { c.setEnabled(true); }},
        {"object deactivated", [](BoxCollider& c) { c.gameObject().setActive(false); },
         [](BoxCollider& c) { c.gameObject().setActive(true); }},
        {"object destroyed", [](BoxCollider& c) { c.world().destroy(c.gameObject()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseWorld scratch;
        World& w = scratch.w;
        Journal& j = scratch.j;
        scratch.collider<BoxCollider>("zone", true);
        auto& collider = scratch.collider<BoxCollider>("visitor", false);
        w.step(Time::kFixedStep);
        // The second step takes the pair past its enter, so a collider leaves a contact that is
        // under way.
        w.step(Time::kFixedStep);
        j.clear();
        c.leave(collider);
        w.step(0);  // a removal takes effect at the end of the frame
        for (int i = 0; i < 3; ++i) w.step(Time::kFixedStep);
        EXPECT_EQ(j.lines, Lines{});
        if (c.back) {
            c.back(collider);
            // Coming back counts as a new meeting: both sides hear enter, not stay.
            w.step(Time::kFixedStep);
            EXPECT_EQ(j.lines, (Lines{"zone.enter:visitor", "visitor.enter:zone"}));
        }
    }
}

TEST_F(PhysicsTest, HookThatSwitchesOffItsColliderEndsThePairAtOnce) {
    BoxCollider& zone = box("zone", {0, 0, 0}, true);
    // The collider is switched off from inside the step that is still handing out this contact,
    // after the zone's line was written.
    zone.gameObject().getComponent<Contacts>()->onEnter = [&zone](Collider&) { zone.setEnabled(false); };
    box("visitor", {0.5f, 0, 0});
    // The two further steps would show a late stay or exit; neither may come.
    steps(3);
    // The zone's hook ran first; the visitor no longer hears of a collider that is gone.
    EXPECT_EQ(journal.lines, (Lines{"zone.enter:visitor"}));
}

TEST_F(PhysicsTest, CollidersOfOneBodyNeverTouchEachOther) {
    GameObject& hero = object("hero", {0, 0, 0});
    hero.addComponent<Rigidbody>().useGravity = false;
    hero.addComponent<CapsuleCollider>();
    hero.addComponent<SphereCollider>().isTrigger = true;
    GameObject& hand = world.createObject("hand", &hero);
    hand.addComponent<Contacts>();
    hand.addComponent<BoxCollider>().isTrigger = true;
    // Placed to overlap the hero's capsule, its sphere and the hand's box together.
    box("zone", {0.5f, 0, 0}, true);
    steps(2);
    // The hero hears the zone twice because each of its two colliders makes a pair of its own. The
    // hand's pair is told to the hand and not to the body's object above it.
    EXPECT_EQ(journal.with("hero."), (Lines{"hero.enter:zone", "hero.enter:zone", "hero.stay:zone", "hero.stay:zone"}));
    EXPECT_EQ(journal.with("hand."), (Lines{"hand.enter:zone", "hand.stay:zone"}));
    // The hand has no body itself; its collider belongs to the one on its parent.
    EXPECT_EQ(hand.getComponent<BoxCollider>()->attachedRigidbody(), hero.getComponent<Rigidbody>());

    // Without the body they are static colliders of one object and one below it (a
    // character's capsule and its own hit zone): they still never meet.
    hero.getComponent<Rigidbody>()->setEnabled(false);
    journal.clear();
    steps(2);
    EXPECT_EQ(count("hand.enter:hero") + count("hero.enter:hand"), 0u);
    // Two stays in two steps: turning from part of a body into a static collider did not interrupt
    // the contact with the zone.
    EXPECT_EQ(count("hand.stay:zone"), 2u);
    // Moved out from under the hero, the hand is an object of its own and meets it.
    hand.setParent(nullptr);
    steps(1);
    // Two enters again, one for each of the hero's colliders.
    EXPECT_EQ(count("hand.enter:hero"), 2u);
}

TEST_F(PhysicsTest, ColliderMovedIntoOrOutOfABodyJoinsOrLeavesIt) {
    GameObject& hero = bodyBox("hero", {0, 0, 0}).gameObject();
    GameObject& sword = box("sword", {0.3f, 0, 0}, true).gameObject();
    steps(2);
    EXPECT_EQ(journal.with("sword."), (Lines{"sword.enter:hero", "sword.stay:hero"}));
    journal.clear();
    sword.setParent(&hero);  // carried: part of the hero now
    steps(2);
    // The new parent makes them one body, which ends the pair with an exit although they still
    // overlap. The second step adds nothing.
    EXPECT_EQ(journal.with("sword."), (Lines{"sword.exit:hero"}));
    journal.clear();
    sword.setParent(nullptr);  // dropped where it is
    steps(1);
    // Leaving the parent keeps the sword where it was, inside the hero, so they meet again as two
    // objects.
    EXPECT_EQ(journal.with("sword."), (Lines{"sword.enter:hero"}));
}

// ---- forced contacts ----

TEST_F(PhysicsTest, ForcedContactBeginsAndEndsWhateverTheGeometry) {
    BoxCollider& zone = box("zone", {0, 0, 0}, true);
    BoxCollider& far = box("far", {50, 0, 0});
    // The pair is given here as far and zone and for the end as zone and far; the order does not
    // matter.
    ASSERT_TRUE(physics().forceContactBegin(far, zone));
    steps(3);
    // A forced contact goes through the usual sequence: three steps give one enter and two stays,
    // at a distance of 50 m.
    EXPECT_EQ(journal.with("zone."), (Lines{"zone.enter:far", "zone.stay:far", "zone.stay:far"}));
    journal.clear();
    ASSERT_TRUE(physics().forceContactEnd(zone, far));
    steps(2);
    // Both sides hear the exit in the first step, and the second step is silent.
    EXPECT_EQ(journal.lines, (Lines{"zone.exit:far", "far.exit:zone"}));
}

TEST_F(PhysicsTest, ForcedEndHoldsAnOverlapApartUntilTheGeometryPartsThem) {
    BoxCollider& zone = box("zone", {0, 0, 0}, true);
    BoxCollider& in = box("in", {0.5f, 0, 0});
    steps(1);
    journal.clear();
    ASSERT_TRUE(physics().forceContactEnd(zone, in));
    steps(3);
    EXPECT_EQ(journal.with("zone."), (Lines{"zone.exit:in"}));  // leaves once, no flicker back
    journal.clear();
    in.transform().setPosition({10, 0, 0});
    // One step apart lifts the hold. After that the overlap counts again, and the return brings an
    // ordinary enter.
    steps(1);
    in.transform().setPosition({0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(journal.with("zone."), (Lines{"zone.enter:in"}));
}

TEST_F(PhysicsTest, ForcedContactEndsWithItsColliderAndRefusesDeadOnes) {
    BoxCollider& zone = box("zone", {0, 0, 0}, true);
    BoxCollider& far = box("far", {50, 0, 0});
    // A collider can't be in contact with itself, so the call is refused.
    EXPECT_FALSE(physics().forceContactBegin(zone, zone));
    ASSERT_TRUE(physics().forceContactBegin(zone, far));
    steps(1);
    far.setEnabled(false);
    // A disabled collider is refused for begin and end alike, even though its forced contact had
    // started before.
    EXPECT_FALSE(physics().forceContactBegin(zone, far));
    EXPECT_FALSE(physics().forceContactEnd(zone, far));
    steps(1);
    far.setEnabled(true);  // back, still far away: the forced begin went with it
    journal.clear();
    steps(2);
    EXPECT_EQ(journal.lines, Lines{});
}

// ---- bodies and forces ----

TEST_F(PhysicsTest, BodyFallsAndRestsOnTheGround) {
    // One unit thick and centred at -0.5, so its top is at 0 and a unit crate rests with its
    // centre at 0.5.
    box("ground", {0, -0.5f, 0}, false, Vec3{20, 1, 20});
    GameObject& crate = object("crate", {0, 3, 0});
    auto& rb = crate.addComponent<Rigidbody>();
    crate.addComponent<BoxCollider>();
    // The crate has 2.5 m to fall, which takes about 0.7 s or 35 steps. After 10 it is still in
    // free fall, and the velocity can be checked against -1.962.
    steps(10);
    // Semi-implicit Euler: after n steps v = -g n dt.
    EXPECT_NEAR(rb.velocity().y, -9.81f * 10 * 0.02f, 1e-4f);
    EXPECT_LT(crate.transform().position().y, 3.f);
    steps(140);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.velocity().y, 0.f, 0.05f);
    // One hit on each side: lying on the ground for the remaining steps is not a new collision.
    EXPECT_EQ(journal.lines, (Lines{"ground.hit:crate", "crate.hit:ground"}));
}

TEST_F(PhysicsTest, RestingBodyWakesWhenPushedMovedOrLeftWithoutSupport) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&, BoxCollider& ground)> nudge;
        bool falls;  // else it rises first
    };
    const Case cases[] = {
        {"ground disabled", [](Rigidbody&, BoxCollider& g) { g.setEnabled(false); }, true},
        {"ground moved away", [](Rigidbody&, BoxCollider& g) { g.transform().setPosition({0, -50, 0}); }, true},
        {"pushed up", [](Rigidbody& r, BoxCollider&) { r.addForce({0, 8, 0}, ForceMode::VelocityChange); }, false},
        {"lifted by code", [](Rigidbody& r, BoxCollider&) { r.transform().setPosition({0, 20, 0}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since a nudge moves or disables the ground for good.
        World w;
        GameObject& ground = w.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        auto& slab = ground.addComponent<BoxCollider>();
        slab.size = {10, 1, 10};
        GameObject& crate = w.createObject("crate");
        crate.transform().setPosition({0, 0.5f, 0});
        auto& rb = crate.addComponent<Rigidbody>();
        crate.addComponent<BoxCollider>();
        for (int i = 0; i < 200; ++i) w.step(Time::kFixedStep);  // long enough to fall asleep
        const float rest = crate.transform().position().y;
        EXPECT_NEAR(rest, 0.5f, 0.05f);
        c.nudge(rb, slab);
        // Read after the nudge, because one case puts the crate at 20 and its fall is measured
        // from there.
        const float start = crate.transform().position().y;
        float highest = start;
        // 25 steps are 0.5 s, enough to fall about 1.27 m. Pushed up at 8 m/s the crate gains
        // about 2.7 m, so the limit of 1 m tells moving from resting in each case.
        for (int i = 0; i < 25; ++i) {
            w.step(Time::kFixedStep);
            // The rising case is judged by its highest point, so it does not depend on where the
            // crate is when the loop ends.
            highest = std::max(highest, crate.transform().position().y);
        }
        if (c.falls) EXPECT_LT(crate.transform().position().y, start - 1.f);
        else EXPECT_GT(highest, start + 1.f);
    }
}

TEST_F(PhysicsTest, CollisionToldTheOtherColliderNormalAndImpactVelocity) {
    box("wall", {0, 0, 0});
    Rigidbody& ball = bodyBox("ball", {-3, 0, 0});
    ball.setVelocity({10, 0, 0});
    // The faces are 2 m apart and the ball covers 0.2 m a step, so it strikes after about 10
    // steps. The rest would show a second hit.
    steps(30);
    EXPECT_EQ(count("wall.hit:ball"), 1u);
    const Collision& wallSide = world.find("wall")->getComponent<Contacts>()->last;
    ASSERT_NE(wallSide.collider, nullptr);
    EXPECT_EQ(&wallSide.gameObject(), &ball.gameObject());
    // The wall is told of the ball's body. The ball gets null in return, as the wall has none.
    EXPECT_EQ(wallSide.rigidbody(), &ball);
    EXPECT_NEAR(wallSide.relativeVelocity.x, 10.f, 0.01f);  // the ball's speed when it struck
    EXPECT_GT(wallSide.normal.x, 0.9f);                      // from the ball towards the wall
    const Collision& ballSide = ball.gameObject().getComponent<Contacts>()->last;
    ASSERT_NE(ballSide.collider, nullptr);
    EXPECT_EQ(&ballSide.gameObject(), world.find("wall"));
    EXPECT_EQ(ballSide.rigidbody(), nullptr);
    // Each side gets the normal pointing towards itself and the other's velocity relative to its
    // own, so both values change sign between the two.
    EXPECT_LT(ballSide.normal.x, -0.9f);
    EXPECT_NEAR(ballSide.relativeVelocity.x, -10.f, 0.01f);
}

TEST_F(PhysicsTest, KinematicAndFrozenBodiesDoNotMoveUnderForce) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> setup;
        // The axes marked 0 are compared with exactly 0, so a body that is held may not creep even
        // slightly.
        Vec3 moves;  // 1 on each axis that should move
    };
    const Case cases[] = {
        {"free body", [](Rigidbody&) {}, {1, 1, 1}},
        {"kinematic", [](Rigidbody& r) { r.isKinematic = true; }, {0, 0, 0}},
        {"all axes frozen", [](Rigidbody& r) { r.freezeAll(); }, {0, 0, 0}},
        {"Y frozen", [](Rigidbody& r) { r.freezePositionY = true; }, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject& o = w.createObject("body");
        auto& rb = o.addComponent<Rigidbody>();
        o.addComponent<BoxCollider>();
        c.setup(rb);
        auto& push = o.addComponent<Pusher>();
        // Gravity is left on, and on Y this push of 5 is less than its 9.81. What lifts the free
        // body is the impulse and the velocity change below, together 4 m/s for a mass of 1.
        push.force = {5, 5, 5};
        w.step(Time::kFixedStep);
        rb.addForce({3, 3, 3}, ForceMode::Impulse);
        rb.addForce({1, 1, 1}, ForceMode::VelocityChange);
        // 50 steps are one second, long enough for each free axis to pass 0.5.
        for (int i = 0; i < 50; ++i) w.step(Time::kFixedStep);
        const Vec3 p = o.transform().position();
        for (int axis = 0; axis < 3; ++axis) {
            if (c.moves[axis] != 0) EXPECT_GT(std::fabs(p[axis]), 0.5f) << "axis " << axis;
            else EXPECT_EQ(p[axis], 0.f) << "axis " << axis;
        }
        // addForce() must not turn the body, in the free case as in the others.
        EXPECT_EQ(o.transform().rotation(), kIdentity);
    }
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByMassAndStep) {
    struct Case {
        ForceMode mode;
        // With mass 2 and a step of 0.02 s the four modes give 0.1, 0.2, 5 and 10, so mixing up
        // two of them or leaving out mass or time would show.
        float expected;  // velocity after one step of a push of 10 on a 2 kg body
    };
    const Case cases[] = {
        {ForceMode::Force, 10.f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.f * 0.02f},
        {ForceMode::Impulse, 10.f / 2},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        World w;
        // The body has no collider; forces have to work without one.
        auto& rb = w.createObject("b").addComponent<Rigidbody>();
        rb.mass = 2;
        rb.useGravity = false;
        rb.addForce({10, 0, 0}, c.mode);
        w.step(Time::kFixedStep);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f);
        w.step(Time::kFixedStep);  // nothing is applied twice
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-5f);
    }
}

TEST_F(PhysicsTest, ForcePerFixedStepIsFrameRateFreeButPerFrameIsNot) {
    auto velocityAfterOneSecond = [](int fps, bool perFrame) {
        World w;
        GameObject& o = w.createObject("shot");
        auto& rb = o.addComponent<Rigidbody>();
        rb.useGravity = false;
        o.addComponent<SphereCollider>();
        auto& push = o.addComponent<Pusher>();
        push.force = {0, 0, 80};
        push.perFrame = perFrame;
        w.step(0);  // start hooks first, so both rates push from the first step
        for (int i = 0; i < fps; ++i) w.step(1.0 / fps);
        // One second holds 50 fixed steps at either frame rate. If this count were off, the
        // velocities could not be compared.
        EXPECT_EQ(w.time().fixedStepCount, 50u);
        return rb.velocity().z;
    };
    const float at30 = velocityAfterOneSecond(30, false);
    // A force of 80 for 50 steps of 0.02 s gives 80 m/s, which relies on the default mass of 1.
    EXPECT_NEAR(at30, 80.f * 50 * 0.02f, 1e-3f);
    EXPECT_NEAR(velocityAfterOneSecond(120, false), at30, 1e-4f);
    // At 120 frames there are four times as many pushes as at 30. The factor of 3 leaves room for
    // how frames fall between steps.
    EXPECT_GT(velocityAfterOneSecond(120, true), 3 * velocityAfterOneSecond(30, true));
}

TEST_F(PhysicsTest, DragSlowsAndKinematicBodyFollowsMovePosition) {
    Rigidbody& slow = bodyBox("slow", {0, 0, 0});
    slow.drag = 5;
    slow.setVelocity({10, 0, 0});
    steps(1);
    // One step of drag takes away 5 * 0.02 of the speed, so 10 becomes 9.
    EXPECT_NEAR(slow.velocity().x, 10 * (1 - 5 * 0.02f), 1e-4f);

    box("zone", {0, 20, 0}, true);
    GameObject& mover = object("mover", {0, 10, 0});
    mover.addComponent<Rigidbody>().isKinematic = true;
    mover.addComponent<BoxCollider>();
    // The zone sits at the target. One step has to bring the body exactly there and report the
    // contact as well.
    mover.getComponent<Rigidbody>()->MovePosition({0, 20, 0});
    steps(1);
    EXPECT_EQ(mover.transform().position(), (Vec3{0, 20, 0}));
    EXPECT_EQ(count("zone.enter:mover"), 1u);
}

// ---- shapes ----

TEST_F(PhysicsTest, ShapeSettingsTakeEffectOnTheNextStep) {
    // A small trigger at x = 1.5 and a collider at the origin that does not reach it yet.
    struct Case {
        const char* name;
        std::function<Collider&(GameObject&)> make;
        std::function<void(Collider&)> change;
    };
    const Case cases[] = {
        {"capsule axis turned to X",
         [](GameObject& o) -> Collider& {
             auto& c = o.addComponent<CapsuleCollider>();
             // Long from the start but upright, so it does not reach the probe. Turning it to X
             // moves its end to 2.
             c.height = 4;
             return c;
         },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; }},
        {"sphere radius", [](GameObject& o) -> Collider& { return o.addComponent<SphereCollider>(); },
         [](Collider& c) { static_cast<SphereCollider&>(c).radius = 1.45f; }},
        {"box size", [](GameObject& o) -> Collider& { return o.addComponent<BoxCollider>(); },
         [](Collider& c) { static_cast<BoxCollider&>(c).size = {3, 1, 1}; }},
        {"object scale", [](GameObject& o) -> Collider& { return o.addComponent<BoxCollider>(); },
         [](Collider& c) { c.transform().setLocalScale({3, 1, 1}); }},
        {"centre", [](GameObject& o) -> Collider& { return o.addComponent<SphereCollider>(); },
         [](Collider& c) { c.center = {1, 0, 0}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseWorld scratch;
        World& w = scratch.w;
        Journal& j = scratch.j;
        // The probe covers 1.4 to 1.6 on X. Before the change each shape reaches 0.5; afterwards
        // 2, 1.45, 1.5, 1.5 and 1.5 in the order of the table, so each one just has to be taken up
        // to touch.
        scratch.collider<BoxCollider>("probe", true, {1.5f, 0, 0}).size = Vec3{0.2f};
        // Has no listener, so the journal holds lines of the probe alone.
        GameObject& o = w.createObject("shape");
        Collider& shape = c.make(o);
        w.step(Time::kFixedStep);
        EXPECT_EQ(j.lines, Lines{});
        // Sets plain fields and tells physics nothing; the next step has to notice the change by
        // itself.
        c.change(shape);
        w.step(Time::kFixedStep);
        EXPECT_EQ(j.lines, (Lines{"probe.enter:shape"}));
    }
}

TEST_F(PhysicsTest, BadShapeValuesGiveTheSmallestShapeAndAWarning) {
    BoxCollider& b = box("bad", {0, 0, 0});
    b.size = {NAN, 1, 1};
    b.gameObject().transform().setLocalScale({0, 0, 0});
    steps(2);
    RaycastHit hit;
    // A ray at z = 0.5 would graze a box of normal size. The shape made from NaN and zero scale
    // must be too small to be hit there.
    EXPECT_FALSE(physics().raycast({0, 5, 0.5f}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(world.log().lines().size(), 1u);  // said once, not on every step
}

// ---- queries ----

TEST_F(PhysicsTest, RaycastHitsTheNearestAndCanSkipTriggers) {
    box("near", {0, 0, 5});
    box("farther", {0, 0, 10});
    box("veil", {0, 0, 3}, true);
    steps(1);
    RaycastHit hit;
    // The direction has length 2, yet the distance is in metres: the front face of a unit box at 5
    // lies at 4.5.
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 2}, 100, hit, QueryTriggers::Ignore));
    EXPECT_EQ(&hit.collider->gameObject(), world.find("near"));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // Without the last argument triggers count, and the veil in front of the other boxes is the
    // nearest.
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(&hit.collider->gameObject(), world.find("veil"));

    struct Miss {
        const char* name;
        Vec3 origin, dir;
        // The first case stops at 2, just short of the veil's face at 2.5. The others have input
        // that can't hit anything, and it must give false instead of an accidental hit.
        float reach;
    };
    const Miss misses[] = {
        {"too short", {0, 0, 0}, {0, 0, 1}, 2.f},
        {"other way", {0, 0, 0}, {0, 0, -1}, 100.f},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 100.f},
        {"not a number", {NAN, 0, 0}, {0, 0, 1}, 100.f},
        {"negative reach", {0, 0, 0}, {0, 0, 1}, -1.f},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.name);
        RaycastHit untouched;
        EXPECT_FALSE(physics().raycast(m.origin, m.dir, m.reach, untouched));
        // A miss leaves the result as it was, so its collider must still be null.
        EXPECT_FALSE(untouched.collider);
    }
}

TEST_F(PhysicsTest, QueriesSeeMovedObjectsOnceSyncedAndNameTheBodyPartHit) {
    GameObject& crate = object("crate", {0, 0, 0});
    crate.addComponent<Rigidbody>().useGravity = false;
    crate.addComponent<BoxCollider>();
    auto& lid = crate.addComponent<SphereCollider>();
    // Lifts the sphere to between 1.5 and 2.5, above the box, so a ray from above meets it first.
    lid.center = {0, 2, 0};
    steps(1);
    crate.transform().setPosition({0, 0, 20});
    RaycastHit hit;
    EXPECT_FALSE(physics().raycast({0, 10, 20}, {0, -1, 0}, 100, hit));  // still where the step left it
    // Takes the moved transform over without running a step, so a query can see a move made in the
    // same frame.
    physics().syncTransforms();
    ASSERT_TRUE(physics().raycast({0, 10, 20}, {0, -1, 0}, 100, hit));
    // The hit names the collider that was struck and not just the body, which owns both shapes.
    EXPECT_EQ(hit.collider.get(), &lid);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_EQ(lid.attachedRigidbody(), crate.getComponent<Rigidbody>());
}

TEST_F(PhysicsTest, QueriesThatSkipTriggersSkipThoseNobodyListensToToo) {
    GameObject& o = world.createObject("silent");
    auto& zone = o.addComponent<SphereCollider>();
    zone.isTrigger = true;
    // The trigger has no listener, so it is left out of pair testing. Queries must still know that
    // it is a trigger, and find it when triggers are wanted.
    steps(1);
    RaycastHit hit;
    EXPECT_FALSE(physics().raycast({0, 5, 0}, {0, -1, 0}, 10, hit, QueryTriggers::Ignore));
    EXPECT_TRUE(physics().overlapSphere({0, 0, 0}, 1.f, QueryTriggers::Ignore).empty());
    ASSERT_TRUE(physics().raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider.get(), &zone);
}

TEST_F(PhysicsTest, OverlapSphereListsEachColliderOnceInEnableOrder) {
    BoxCollider& again = box("again", {-1, 0, 0}, true);
    BoxCollider& solid = box("solid", {1, 0, 0});
    box("far", {9, 0, 0});
    again.setEnabled(false);
    again.setEnabled(true);  // now enabled after `solid`
    // Asked without a step in between, so colliders are seen as soon as they are enabled. Both
    // boxes reach into the sphere of radius 1; the one at 9 does not.
    EXPECT_EQ(physics().overlapSphere({0, 0, 0}, 1.f), (std::vector<Collider*>{&solid, &again}));
    EXPECT_EQ(physics().overlapSphere({0, 0, 0}, 1.f, QueryTriggers::Ignore), (std::vector<Collider*>{&solid}));
    // A negative radius finds nothing, though both boxes lie near the centre.
    EXPECT_TRUE(physics().overlapSphere({0, 0, 0}, -1.f).empty());
    EXPECT_TRUE(physics().overlapSphere({0, 50, 0}, 1.f).empty());
}

// ---- lifecycle and determinism ----

TEST_F(PhysicsTest, BodiesAndCollidersLeaveTheWorldWithTheirComponents) {
    GameObject& o = object("o", {0, 0, 0});
    o.addComponent<Rigidbody>();
    o.addComponent<BoxCollider>();
    o.addComponent<SphereCollider>().isTrigger = true;
    // Counted straight after adding, without a step.
    EXPECT_EQ(physics().colliderCount(), 2u);
    EXPECT_EQ(physics().bodyCount(), 1u);
    o.getComponent<Rigidbody>()->setEnabled(false);  // the box stays, as a static collider
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(o.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    steps(1);
    // The body is back on before the object is destroyed, so the counts of 0 below cover a body as
    // well as colliders.
    o.getComponent<Rigidbody>()->setEnabled(true);
    world.destroy(o);
    steps(1);
    EXPECT_EQ(physics().colliderCount(), 0u);
    EXPECT_EQ(physics().bodyCount(), 0u);
}

uint64_t runReferenceScene(int stepsToRun) {
    World w;
    GameObject& ground = w.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {30, 1, 30};
    for (int i = 0; i < 12; ++i) {
        GameObject& o = w.createObject("piece" + std::to_string(i));
        // Stacks the pieces 1.1 m apart with small sideways shifts, so they fall onto each other
        // as well as onto the ground.
        o.transform().setPosition({float(i % 3) * 0.6f, 1.f + float(i) * 1.1f, float(i % 2) * 0.3f});
        // Gives the pieces differing tilts, up to 187 and 341 degrees for the last one, so they
        // tumble and do not just land flat.
        o.transform().setEulerAngles({float(i * 17), float(i * 31), 0});
        o.addComponent<Rigidbody>().mass = 1.f + float(i % 4);
        if (i % 3 == 0) o.addComponent<SphereCollider>();
        else if (i % 3 == 1) o.addComponent<BoxCollider>();
        else o.addComponent<CapsuleCollider>().direction = i % 2 ? 0 : 2;
    }
    for (int i = 0; i < stepsToRun; ++i) w.step(Time::kFixedStep);
    // FNV-1a over the positions in millimetres.
    uint64_t h = 1469598103934665603ull;
    // The order of the objects is part of the result, because each value is mixed into the hash of
    // those before it.
    w.forEachObject([&h](GameObject& o) {
        const Vec3 p = o.transform().position();
        for (int k = 0; k < 3; ++k) {
            // Rounding to whole millimetres hides smaller differences except near a rounding
            // border. Going through a signed integer first keeps negative positions well defined.
            h ^= uint64_t(int64_t(std::lround(p[k] * 1000)));
            h *= 1099511628211ull;
        }
        return true;
    });
    return h;
}

TEST_F(PhysicsTest, SameSceneGivesTheSameResult) {
    const uint64_t first = runReferenceScene(300);
    EXPECT_EQ(runReferenceScene(300), first);
    // After 10 steps the pieces are still falling. An equal hash would mean that it does not
    // depend on the positions.
    EXPECT_NE(runReferenceScene(10), first);
    // Ties the result to a fixed value, where the first check just compares two runs of the same
    // program. Changes to the scene, the step or the solver alter it, and so may other
    // floating-point settings; after a deliberate change it has to be taken anew.
    EXPECT_EQ(first, 8790552167161428059ull) << "golden hash of the reference scene";
}

}  // namespace
}  // namespace rc::test
