// The hero's swimming and climbing actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "kits/character/climbing_action.h"
#include "kits/character/swimming_action.h"
#include "kits/character/third_person_controller.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Puts a hero into a test world with the swimming or climbing action and checks its state,
// movement and hooks as frames pass. The fixture builds the hero with a capsule and a controller,
// and tagged boxes that act as water, as walls or as decoys. A test adds the action, places the
// boxes, runs frames so that physics can report contacts, then reads isSwimming or isClimbing and
// the hero's position. hero() also fills ctl, so it has to run before a test steers or wounds the
// hero through that pointer.
class ActionsTest : public WorldTest {
protected:
    GameObject& hero(Vec3 at = Vec3{0.f}) {
        GameObject& o = world.createObject("Hero");
        o.setTag("Player");
        o.transform().setPosition(at);
        o.addComponent<CapsuleCollider>();
        ctl = &o.addComponent<ThirdPersonController>();
        return o;
    }
    // The tag doubles as the object's name, which the touch test relies on when it identifies the
    // wall by name. The size is the full extent around the centre: height 10 at y 5 reaches from 0
    // to 10.
    GameObject& volume(const char* tag, Vec3 at, Vec3 size, bool trigger = true) {
        GameObject& o = world.createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
    /// Frames until a few physics steps have run.
    void settle() { frame(4); }
    ThirdPersonController* ctl = nullptr;
};

// ---- swimming ----

TEST_F(ActionsTest, SwimmingWhileInsideWater) {
    GameObject& h = hero({0, 0, -20});
    auto& swim = h.addComponent<SwimmingAction>();
    GameObject& poolA = volume("Water", {0, 0, 0}, {10, 4, 10});
    // The first pool covers x -5 to 5 and this one 3 to 13, so x 4 lies in both and x 11 only in
    // this one.
    volume("Water", {8, 0, 0}, {10, 4, 10});  // overlaps the first
    volume("Untagged", {0, 0, 20}, {10, 4, 10});
    (void)poolA;

    // One hero walks through these in order, so each row also tests the change from the row
    // before. Going from x 4 to x 11 leaves one of two pools, and the swim must survive that
    // single exit.
    struct Step {
        const char* where;
        Vec3 at;
        bool swimming;
    } steps[] = {
        {"dry land", {0, 0, -20}, false},
        {"in the first pool", {-3, 0, 0}, true},
        {"where both pools meet", {4, 0, 0}, true},
        {"left the first, still in the second", {11, 0, 0}, true},
        {"out of both", {30, 0, 0}, false},
        {"in an untagged volume", {0, 0, 20}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.where);
        h.transform().setPosition(s.at);
        settle();
        EXPECT_EQ(swim.isSwimming, s.swimming);
    }
}

TEST_F(ActionsTest, WaterThatVanishesEndsTheSwim) {
    GameObject& h = hero();
    auto& swim = h.addComponent<SwimmingAction>();
    GameObject& pool = volume("Water", {0, 0, 0}, {10, 4, 10});
    settle();
    ASSERT_TRUE(swim.isSwimming);
    pool.setActive(false);  // leaves its contacts without an exit
    settle();
    EXPECT_FALSE(swim.isSwimming);
    // The hero has not moved, so the swim has to start again from the pool's return alone.
    pool.setActive(true);
    settle();
    EXPECT_TRUE(swim.isSwimming);
    world.destroy(pool);
    settle();
    EXPECT_FALSE(swim.isSwimming);
}

TEST_F(ActionsTest, SwimmerMovesAtSwimSpeed) {
    GameObject& h = hero();
    auto& swim = h.addComponent<SwimmingAction>();
    swim.swimSpeed = 2.f;
    // Reaches to z 100, so a swimmer at 2 units per second cannot leave the water during the 60
    // frames.
    volume("Water", {0, 0, 0}, {200, 4, 200});
    settle();
    ASSERT_TRUE(swim.isSwimming);
    ctl->setMoveInput({0, 1});
    const float z0 = h.transform().position().z;
    // Movement happens in fixed steps, so the expected distance is built from the steps that
    // really ran and not from the number of frames.
    const uint64_t s0 = world.time().fixedStepCount;
    frame(60);
    const auto steps = static_cast<float>(world.time().fixedStepCount - s0);
    EXPECT_NEAR(h.transform().position().z - z0, 2.f * Time::kFixedStep * steps, 1e-3);
}

// ---- climbing ----

// A game component that adds its steps to the climb, noting what it saw.
class ClimbSteps : public Component {
    RC_COMPONENT(ClimbSteps, Component)
    std::vector<std::string> seen;
    // Passing this component as the owner ties both connections to its life. The lambdas hold c by
    // reference and read its flag at the moment of the call, which records whether a hook ran
    // before or after the flag changed.
    void attach(ClimbingAction& c) {
        c.onClimbBeginHooks.connect(*this, [this, &c] { seen.push_back(c.isClimbing ? "begin:climbing" : "begin:not yet"); });
        c.onClimbEndHooks.connect(*this, [this, &c] { seen.push_back(c.isClimbing ? "end:still climbing" : "end:not"); });
    }
};

TEST_F(ActionsTest, GameStepsRunBeforeTheKitsOwnWork) {
    GameObject& h = hero();
    auto& climb = h.addComponent<ClimbingAction>();
    auto& steps = h.addComponent<ClimbSteps>();
    steps.attach(climb);

    climb.ClimbEnd();  // not climbing: nothing
    climb.ClimbBegin();
    climb.ClimbBegin();  // already climbing: nothing
    EXPECT_TRUE(climb.isClimbing);
    climb.ClimbEnd();
    climb.ClimbEnd();
    EXPECT_FALSE(climb.isClimbing);
    // Five calls leave two entries, because the repeated ones do nothing. The begin hook sees the
    // flag still down and the end hook sees it still up, so game code runs before the state
    // changes either way.
    EXPECT_EQ(steps.seen, (std::vector<std::string>{"begin:not yet", "end:still climbing"}));
}

TEST_F(ActionsTest, StepsOfARemovedComponentDoNotRun) {
    GameObject& h = hero();
    auto& climb = h.addComponent<ClimbingAction>();
    GameObject& other = world.createObject("Tutorial");
    other.addComponent<ClimbSteps>().attach(climb);
    world.destroy(other);
    // Destruction completes at the end of a frame, so without this one the component would still
    // be alive when the climb begins.
    frame();
    climb.ClimbBegin();  // ASan would catch a call into the freed component
    EXPECT_TRUE(climb.isClimbing);
}

TEST_F(ActionsTest, DeadHeroDoesNotClimb) {
    GameObject& h = hero();
    auto& climb = h.addComponent<ClimbingAction>();
    ctl->setHealth(0);
    climb.ClimbBegin();
    EXPECT_FALSE(climb.isClimbing);
}

TEST_F(ActionsTest, ClimbsToTheTopAndIsSetDownThere) {
    GameObject& h = hero();
    auto& climb = h.addComponent<ClimbingAction>();
    climb.climbSpeed = 5.f;
    GameObject& wall = volume("FreeClimb", {0, 5, 2}, {4, 10, 1}, false);  // top at 10
    // Starts the climb without any contact, which keeps this test about the movement and leaves
    // detection to the touch tests.
    climb.beginOn(&wall);
    ctl->setMoveInput({0, 1});
    frame(60);  // 5 units up: half way
    EXPECT_TRUE(climb.isClimbing);
    EXPECT_NEAR(h.transform().position().y, 5.f, 0.2f);
    // Another 1.5 seconds would give 7.5 units where only 5 are left, so the climb has to end by
    // itself at the top. The final height is set from the wall's top, hence the tighter tolerance
    // than half way up.
    frame(90);
    EXPECT_FALSE(climb.isClimbing);
    EXPECT_NEAR(h.transform().position().y, 10.f + climb.topClearance, 1e-3);
}

TEST_F(ActionsTest, ClimbJumpCarriesTheHeroUpOnlyWhileClimbing) {
    GameObject& h = hero();
    auto& climb = h.addComponent<ClimbingAction>();
    climb.ClimbJump();
    EXPECT_EQ(h.transform().position().y, 0.f);
    climb.ClimbBegin();
    climb.ClimbJump();
    // No frame runs in between, so the jump has to move the hero within the call itself.
    EXPECT_EQ(h.transform().position().y, climb.climbJumpHeight);
}

TEST_F(ActionsTest, WallThatGoesEndsTheClimb) {
    GameObject& h = hero();
    auto& climb = h.addComponent<ClimbingAction>();
    auto& steps = h.addComponent<ClimbSteps>();
    steps.attach(climb);
    GameObject& wall = volume("FreeClimb", {0, 5, 2}, {4, 10, 1}, false);
    climb.beginOn(&wall);
    world.destroy(wall);
    frame(3);
    EXPECT_FALSE(climb.isClimbing);
    EXPECT_EQ(steps.seen.back(), "end:still climbing");
}

TEST_F(ActionsTest, LandingOnTopOfAFreeClimbWallIsNoClimb) {
    GameObject& h = hero({0, 12, 0});
    h.addComponent<Rigidbody>();
    auto& climb = h.addComponent<ClimbingAction>();
    volume("FreeClimb", {0, 5, 0}, {4, 10, 4}, false);  // top at 10
    bool landed = false;
    // The flag is checked on every frame, so even a climb that starts on contact and ends at once
    // would be caught.
    for (int i = 0; i < 120; ++i) {
        frame();
        EXPECT_FALSE(climb.isClimbing);
        // The capsule's centre rests about 1 above the surface, so near 11 here. Falling below
        // 11.2 proves that the hero reached the wall's top and the test did not pass in mid-air.
        landed = landed || h.transform().position().y < 11.2f;
    }
    EXPECT_TRUE(landed);
}

TEST_F(ActionsTest, TouchingAFreeClimbWallStartsAClimb) {
    GameObject& h = hero({0, 0, -3});
    auto& body = h.addComponent<Rigidbody>();
    // Without gravity the hero stays at its height and runs straight along z into the wall, whose
    // near face is at z -0.5.
    body.useGravity = false;
    auto& climb = h.addComponent<ClimbingAction>();
    volume("Wall", {-10, 0, 0}, {4, 10, 1}, false);
    volume("FreeClimb", {0, 5, 0}, {4, 10, 1}, false);
    ctl->setMoveInput({0, 1});
    // Stops on the first climbing frame, so the checks below see the climb as it starts. The limit
    // of 120 frames ends the loop if no climb comes.
    for (int i = 0; i < 120 && !climb.isClimbing; ++i) frame();
    EXPECT_TRUE(climb.isClimbing);
    ASSERT_NE(climb.wall.get(), nullptr);
    EXPECT_EQ(climb.wall->name(), "FreeClimb");
    EXPECT_FALSE(body.useGravity);
}

}  // namespace
}  // namespace rc::test
