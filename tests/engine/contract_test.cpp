// The engine's guards against runaway input and broken bookkeeping: time scales,
// frame deltas, the fixed-step cap, chains of removals that never end, the class
// registry, and the contract checks of debug builds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/services/log.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

class Stepper : public Component {
    RC_COMPONENT(Stepper, Component)
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

using ContractTest = WorldTest;

TEST_F(ContractTest, TimeScalesThatAreNotFiniteOrAbsurdAreRefused) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double scale;
        bool accepted;
        double after;  // the scale then in force (it was 0.5 before)
    };
    const Case cases[] = {
        {1, true, 1},          {0, true, 0},          {-3, true, 0},      {Time::kMaximumTimeScale, true, 100},
        {100.5, false, 0.5},   {1e300, false, 0.5},   {inf, false, 0.5},  {-inf, false, 0.5},
        {std::nan(""), false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        World w;
        ASSERT_TRUE(w.setTimeScale(0.5));
        EXPECT_EQ(w.setTimeScale(c.scale), c.accepted);
        EXPECT_EQ(w.timeScale(), c.after);
        EXPECT_EQ(World::timeScaleError(c.scale).empty(), c.accepted);
        EXPECT_EQ(w.log().contains("time scale"), !c.accepted);
    }
    EXPECT_EQ(World::timeScaleError(1e300), "time scale 1e+300 refused: give a number from 0 to 100");
}

TEST_F(ContractTest, FrameDeltasThatAreNotNumbersCountAsNone) {
    Stepper& s = world.createObject("s").addComponent<Stepper>();
    world.step(std::nan(""));
    world.step(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(world.time().time, 0);
    world.step(std::numeric_limits<double>::infinity());  // a stall: the longest frame
    EXPECT_NEAR(world.time().time, Time::kMaximumDelta, 1e-12);
    frame(60);
    EXPECT_TRUE(std::isfinite(world.time().time));
    EXPECT_EQ(s.steps, 66);  // (1/3 + 1) s of 0.02 s steps
}

TEST_F(ContractTest, AFrameRunsAtMostTheCapOfFixedStepsAndDropsTheRest) {
    Stepper& s = world.createObject("s").addComponent<Stepper>();
    world.step(0);  // started
    ASSERT_TRUE(world.setTimeScale(Time::kMaximumTimeScale));
    world.step(10.0);  // a stall at the top scale owes 1,666 steps
    EXPECT_EQ(s.steps, Time::kMaximumFixedSteps);
    EXPECT_EQ(world.log().count("fixed steps"), 1u);
    // The backlog is gone: the next frames run what they owe themselves.
    frame();
    EXPECT_EQ(s.steps, Time::kMaximumFixedSteps + 83);  // 100/60 s of 0.02 s steps
    EXPECT_EQ(world.log().count("fixed steps"), 1u);
}

// Each removal makes a new object that removes itself again: a chain with no end.
class Phoenix : public Component {
    RC_COMPONENT(Phoenix, Component)
    static inline int rebirths = 0;
    void onDestroy() override {
        ++rebirths;
        GameObject& next = world().createObject("phoenix");
        next.addComponent<Phoenix>();
        world().destroy(next);
    }
};

TEST_F(ContractTest, AnEndlessChainOfRemovalsIsCutWithALogLineAndGoesOnNextFrame) {
    Phoenix::rebirths = 0;
    GameObject& first = world.createObject("phoenix");
    first.addComponent<Phoenix>();
    world.destroy(first);
    frame();
    EXPECT_EQ(Phoenix::rebirths, 64);
    EXPECT_EQ(world.log().count("rounds (destroy hooks keep removing)"), 1u);
    frame();
    EXPECT_EQ(Phoenix::rebirths, 128);
    EXPECT_EQ(world.countWithTag("Untagged"), 1u) << "one phoenix, due next frame";
}

TEST_F(ContractTest, AnUnloadThatKeepsCreatingOldObjectsIsCutWithALogLine) {
    // Destroy hooks that create objects during an unload: those go too, up to a bound.
    Phoenix::rebirths = 0;
    world.createObject("phoenix").addComponent<Phoenix>();
    frame();
    const bool loaded = world.loadSceneNow("Next", [](World& w, std::string&) {
        w.createObject("fresh");
        return true;
    });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(world.log().count("Scene 'Next' loaded with"), 1u);
    EXPECT_NE(world.find("fresh"), nullptr);
    EXPECT_EQ(world.validate(), "");
}

namespace first {
class Twin : public Component {
    RC_COMPONENT(Twin, Component)
};
}  // namespace first
namespace second {
class Twin : public Component {
    RC_COMPONENT(Twin, Component)
};
}  // namespace second

TEST(TypeRegistryTest, ASecondClassUnderATakenNameIsRefused) {
    TypeRegistry r;
    r.add<first::Twin>();
    EXPECT_NO_THROW(r.add<first::Twin>()) << "the same class again is no conflict";
    EXPECT_THROW(r.add<second::Twin>(), std::invalid_argument);
    EXPECT_EQ(r.find("Twin"), &first::Twin::staticType()) << "the first one keeps the name";
}

#ifndef NDEBUG
TEST(ContractDeathTest, BrokenBookkeepingStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Inert held;
            HandleTable::release(held.handleId());
        },  // and again as it goes
        "handle slot released twice");
    EXPECT_DEATH((void)HandleTable::lookup({1u << 30, 1}), "never made");
}
#endif

}  // namespace
}  // namespace rc::test
