// The character controller: health, the death event and free movement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/physics.h"
#include "kits/character/third_person_controller.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

class CharacterTest : public WorldTest {
protected:
    ThirdPersonController& make(float maxHealth = 100.f, float health = 100.f) {
        GameObject& o = world.createObject("Hero");
        o.setActive(false);  // settings first, as a scene file would
        auto& c = o.addComponent<ThirdPersonController>();
        c.maxHealth = maxHealth;
        c.currentHealth = health;
        c.onDeath.connect([this] { ++deaths; });
        o.setActive(true);
        return c;
    }
    int deaths = 0;
};

struct HealthCase {
    const char* name;
    float start;
    int32_t set;
    float health;
    bool dead;
    int deaths;
};

TEST_F(CharacterTest, SetHealthReplacesClampsAndRaisesDeathOnReachingZero) {
    const HealthCase cases[] = {
        {"lower", 50, 30, 30, false, 0},
        {"heal replaces, does not add", 50, 80, 80, false, 0},
        {"above the maximum", 50, 150, 100, false, 0},
        {"int max", 50, std::numeric_limits<int32_t>::max(), 100, false, 0},
        {"exactly 0", 50, 0, 0, true, 1},
        {"below 0", 2, -1, 0, true, 1},
        {"int min", 50, std::numeric_limits<int32_t>::min(), 0, true, 1},
    };
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.name);
        deaths = 0;
        ThirdPersonController& h = make(100, c.start);
        h.setHealth(c.set);
        EXPECT_EQ(h.currentHealth, c.health);
        EXPECT_EQ(h.isDead, c.dead);
        EXPECT_EQ(deaths, c.deaths);
    }
}

TEST_F(CharacterTest, DeathIsHeardOnceUntilRevived) {
    ThirdPersonController& h = make(100, 10);
    h.setHealth(0);
    h.setHealth(0);   // hit again while dead
    h.setHealth(-3);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(h.currentHealth, 0.f);  // stays at 0 until set again

    h.setHealth(80);  // a revive
    EXPECT_FALSE(h.isDead);
    EXPECT_EQ(h.currentHealth, 80.f);
    h.setHealth(h.wholeHealth() - 80);
    EXPECT_TRUE(h.isDead);
    EXPECT_EQ(deaths, 2);
}

TEST_F(CharacterTest, CallersTruncateFractionalHealth) {
    struct Case {
        float health;
        int32_t whole;
    } cases[] = {{37.9f, 37}, {12.6f, 12}, {0.5f, 0}, {100.f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        ThirdPersonController& h = make(100, c.health);
        EXPECT_EQ(h.wholeHealth(), c.whole);
        h.setHealth(h.wholeHealth() - 3);  // an enemy bullet
        EXPECT_EQ(h.currentHealth, static_cast<float>(std::max(0, c.whole - 3)));
    }
    // Five enemy bullets take exactly 15; health 2 hit once ends at 0.
    deaths = 0;
    ThirdPersonController& h = make(100, 100);
    for (int i = 0; i < 5; ++i) h.setHealth(h.wholeHealth() - 3);
    EXPECT_EQ(h.currentHealth, 85.f);
    h.setHealth(2);
    h.setHealth(h.wholeHealth() - 3);
    EXPECT_EQ(h.currentHealth, 0.f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(CharacterTest, BadSettingsGiveSaneHealth) {
    // A huge maximum: the whole value holds at the int range instead of overflowing.
    ThirdPersonController& huge = make(1e12f, 1e12f);
    EXPECT_EQ(huge.wholeHealth(), std::numeric_limits<int32_t>::max());
    // A scene value above the maximum is cut to it on creation.
    EXPECT_EQ(make(100, 250).currentHealth, 100.f);
    // A negative or NaN maximum holds nothing: every set ends dead at 0.
    for (float m : {-5.f, std::nanf("")}) {
        SCOPED_TRACE(m);
        ThirdPersonController& h = make(m, 0);
        EXPECT_TRUE(h.isDead);  // created at 0 health
        h.setHealth(50);
        EXPECT_EQ(h.currentHealth, 0.f);
        EXPECT_TRUE(h.isDead);
    }
}

// Listens to a character's death for as long as it lives.
class DeathWatcher : public Component {
    RC_COMPONENT(DeathWatcher, Component)
    int heard = 0;
    void listen(ThirdPersonController& c) {
        c.onDeath.connect(*this, [this] { ++heard; });
    }
};

TEST_F(CharacterTest, ListenerOfARemovedComponentIsDropped) {
    ThirdPersonController& h = make();
    GameObject& w = world.createObject("Watcher");
    w.addComponent<DeathWatcher>().listen(h);
    world.destroy(w);
    frame();  // freed at the end of the frame
    h.setHealth(0);  // must not reach the freed watcher (ASan would catch it)
    EXPECT_EQ(deaths, 1);
}

class MovementTest : public CharacterTest {
protected:
    // Runs one second of frames; returns how far the hero went.
    Vec3 runOneSecond(ThirdPersonController& h) {
        const Vec3 from = h.transform().position();
        const uint64_t steps0 = world.time().fixedStepCount;
        frame(60);
        steps = world.time().fixedStepCount - steps0;
        return h.transform().position() - from;
    }
    uint64_t steps = 0;
};

TEST_F(MovementTest, RunsAtRunSpeedInFixedSteps) {
    for (float speed : {4.f, 30.f}) {
        SCOPED_TRACE(speed);
        ThirdPersonController& h = make();
        h.runSpeed = speed;
        h.setMoveInput({0, 1});
        const Vec3 d = runOneSecond(h);
        EXPECT_NEAR(d.z, speed * Time::kFixedStep * static_cast<float>(steps), 1e-3);
        EXPECT_NEAR(d.x, 0.f, 1e-4);
        world.destroy(h.gameObject());
    }
}

TEST_F(MovementTest, InputIsCutToUnitLengthAndFollowsTheCameraRig) {
    ThirdPersonController& h = make();
    GameObject& rig = world.createObject("Rig");
    rig.transform().setEulerAngles({0, 90, 0});  // camera looks along +x
    h.cameraRig = &rig;
    h.setMoveInput({0, 5});
    EXPECT_FLOAT_EQ(glm::length(h.moveInput()), 1.f);
    const Vec3 d = runOneSecond(h);
    EXPECT_NEAR(d.x, 4.f * Time::kFixedStep * static_cast<float>(steps), 1e-3);
    EXPECT_NEAR(d.z, 0.f, 1e-3);
    EXPECT_NEAR(h.transform().eulerAngles().y, 90.f, 1e-2);  // turned to where it runs
}

TEST_F(MovementTest, BodyIsDrivenOnlyWhileThereIsInput) {
    // A car carries the controller for its health; its own kit moves the body.
    ThirdPersonController& car = make();
    auto& body = car.gameObject().addComponent<Rigidbody>();
    body.useGravity = false;
    body.setVelocity({0, 0, 10});
    frame(30);
    EXPECT_NEAR(glm::distance(body.velocity(), Vec3(0, 0, 10)), 0.f, 1e-3);

    car.setMoveInput({1, 0});  // the hero runs, then lets go
    frame(30);
    EXPECT_NEAR(glm::distance(body.velocity(), Vec3(car.runSpeed, 0, 0)), 0.f, 1e-3);
    car.Stop();
    frame(3);
    EXPECT_NEAR(glm::length(body.velocity()), 0.f, 1e-3);
}

TEST_F(MovementTest, JumpsOnlyFromTheGround) {
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {20, 1, 20};
    ThirdPersonController& h = make();
    h.transform().setPosition({0, 1, 0});
    h.gameObject().addComponent<CapsuleCollider>();
    auto& body = h.gameObject().addComponent<Rigidbody>();
    frame(30);  // settles on the ground
    ASSERT_NEAR(h.transform().position().y, 1.f, 0.05f);

    h.Jump();
    frame(6);
    EXPECT_GT(body.velocity().y, 3.f);
    h.Jump();  // in the air: no second push
    float peak = 0.f;
    for (int i = 0; i < 60; ++i, frame()) peak = std::max(peak, h.transform().position().y);
    // v^2 / 2g above the start, for one jump only.
    EXPECT_NEAR(peak - 1.f, h.jumpSpeed * h.jumpSpeed / (2 * 9.81f), 0.25f);

    h.setHealth(0);
    frame(60);
    h.Jump();  // the dead do not jump
    frame(3);
    EXPECT_LT(body.velocity().y, 0.5f);
}

TEST_F(MovementTest, OnlyAFlyingRideRisesWithLift) {
    for (bool flying : {true, false}) {
        SCOPED_TRACE(flying);
        ThirdPersonController& ride = make();
        ride.flying = flying;
        ride.liftSpeed = 6.f;
        ride.Lift(1);
        const Vec3 d = runOneSecond(ride);
        EXPECT_NEAR(d.y, flying ? 6.f * Time::kFixedStep * static_cast<float>(steps) : 0.f, 1e-3);
        world.destroy(ride.gameObject());
    }
}

TEST_F(MovementTest, NoMovementWhenDeadOffOrGivenBadInput) {
    struct Case {
        const char* name;
        void (*prepare)(ThirdPersonController&);
    } cases[] = {
        {"dead", [](ThirdPersonController& h) { h.setHealth(0); h.setMoveInput({0, 1}); }},
        {"free movement off", [](ThirdPersonController& h) { h.freeMovement = false; h.setMoveInput({0, 1}); }},
        {"NaN input", [](ThirdPersonController& h) { h.setMoveInput({std::nanf(""), 1}); }},
        {"infinite input", [](ThirdPersonController& h) { h.setMoveInput({0, INFINITY}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThirdPersonController& h = make();
        c.prepare(h);
        const Vec3 d = runOneSecond(h);
        EXPECT_EQ(d, Vec3{0.f});
    }
}

}  // namespace
}  // namespace rc::test
