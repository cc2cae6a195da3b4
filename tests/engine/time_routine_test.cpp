// Time scale, fixed steps, routines and delayed calls.
#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Counts its fixed steps, and runs the routine it is handed.
class Clocked : public Component {
    RC_COMPONENT(Clocked, Component)
    int fixedSteps = 0;
    int calls = 0;
    std::vector<double> marks;  // game time at each routine step
    void fixedUpdate() override { ++fixedSteps; }
    void Tick() { ++calls; }
    Routine waits(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await wait(seconds);
            marks.push_back(world().time().time);
        }
    }
    Routine forever() {
        for (;;) {
            co_await wait(0.1);
            marks.push_back(world().time().time);
        }
    }
    static void describe(Describe<Clocked>& d) { d.op("Tick", &Clocked::Tick); }
};

class TimeTest : public WorldTest {
protected:
    Clocked& clocked(const char* name = "c") { return world.createObject(name).addComponent<Clocked>(); }
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        double scale;
        double realSeconds;
        int steps;
    };
    const Case cases[] = {
        {1.0, 1.0, 50},      // 0.02 s each
        {0.5, 1.0, 25},
        {2.0, 1.0, 100},
        {0.0, 5.0, 0},
        {0.0001, 199.9, 0},  // one step per 200 s of real time
        {0.0001, 200.0, 1},
        {0.0001, 400.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " for " << c.realSeconds << " s");
        World w;
        Clocked& k = w.createObject("c").addComponent<Clocked>();
        w.setTimeScale(0);
        w.step(1.0 / 60);  // start, with no time passing
        w.setTimeScale(c.scale);
        const int frames = static_cast<int>(c.realSeconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) w.step(1.0 / 60);
        EXPECT_EQ(k.fixedSteps, c.steps);
    }
}

TEST_F(TimeTest, FrameDeltaIsCappedAndScaled) {
    world.setTimeScale(0.5);
    world.step(10.0);  // a long stall counts as a third of a second
    EXPECT_NEAR(world.time().unscaledDeltaTime, 1.0 / 3, 1e-9);
    EXPECT_NEAR(world.time().deltaTime, 1.0 / 6, 1e-9);
    world.setTimeScale(-1);
    EXPECT_EQ(world.timeScale(), 0);
}

TEST_F(TimeTest, WaitsCountGameTimeAtEveryScale) {
    struct Case {
        double scale;
        double wait;
        int frames;  // frame on which the wait ends, counted from the frame it began
    };
    const Case cases[] = {{1.0, 1.0, 60}, {1.0, 0.0, 1}, {0.5, 1.0, 120}, {2.0, 1.0, 30}, {0.0001, 0.001, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " wait " << c.wait);
        World w;
        Clocked& k = w.createObject("c").addComponent<Clocked>();
        w.setTimeScale(c.scale);
        k.startRoutine(k.waits(c.wait, 1));
        for (int i = 1; i < c.frames; ++i) w.step(1.0 / 60);
        EXPECT_TRUE(k.marks.empty());
        w.step(1.0 / 60);
        EXPECT_EQ(k.marks.size(), 1u);
    }
}

TEST_F(TimeTest, DelayedCallsCountGameTime) {
    Clocked& k = clocked();
    world.setTimeScale(0.0001);
    k.invoke("Tick", 2.0);
    waitReal(19000);
    EXPECT_EQ(k.calls, 0);  // 1.9 game seconds
    waitReal(1000);
    EXPECT_EQ(k.calls, 1);
}

TEST_F(TimeTest, RepeatingCallsAndCancelByName) {
    Clocked& k = clocked();
    k.invokeRepeating("Tick", 0.5, 0.25);
    waitReal(1.0);
    EXPECT_EQ(k.calls, 3);  // 0.5, 0.75, 1.0
    EXPECT_TRUE(k.isInvoking("Tick"));
    k.cancelInvoke("Tick");
    EXPECT_FALSE(k.isInvoking("Tick"));
    waitReal(1.0);
    EXPECT_EQ(k.calls, 3);
}

// Schedules a call of `delay` seconds from its first update.
class LateScheduler : public Component {
    RC_COMPONENT(LateScheduler, Component)
    double delay = 0;
    bool scheduled = false;
    std::vector<uint64_t> callFrames;
    void update() override {
        if (scheduled) return;
        scheduled = true;
        invoke("Tick", delay);
    }
    void Tick() { callFrames.push_back(world().time().frameCount); }
    static void describe(Describe<LateScheduler>& d) { d.op("Tick", &LateScheduler::Tick); }
};

TEST_F(TimeTest, ZeroDelayCallMadeDuringAnUpdateRunsOnTheNextFrame) {
    LateScheduler& s = world.createObject("s").addComponent<LateScheduler>();
    frame();  // starts, updates, schedules: the scheduler runs later in this same frame
    ASSERT_TRUE(s.scheduled);
    EXPECT_TRUE(s.callFrames.empty()) << "ran on the frame it was scheduled in";
    frame();
    EXPECT_EQ(s.callFrames, std::vector<uint64_t>{2});
    frame(3);
    EXPECT_EQ(s.callFrames.size(), 1u);
}

TEST_F(TimeTest, RepeatingCallsOnAnOddIntervalDoNotDrift) {
    // 0.07 s is 4.2 frames: each call lands on the first frame at or after its own
    // moment (0.1 + 0.07 k), never later, however long it runs.
    Clocked& k = clocked();
    k.invokeRepeating("Tick", 0.1, 0.07);
    std::vector<double> callTimes;
    int seen = 0;
    for (int f = 0; f < 60 * 60; ++f) {  // a minute
        frame();
        if (k.calls != seen) {
            seen = k.calls;
            callTimes.push_back(world.time().time);
        }
    }
    ASSERT_EQ(callTimes.size(), 856u);  // calls at 0.1, 0.17, ... up to 59.95
    for (size_t i = 0; i < callTimes.size(); ++i) {
        const double due = 0.1 + 0.07 * double(i);
        ASSERT_GE(callTimes[i] + Time::kSlack, due) << "call " << i;
        ASSERT_LT(callTimes[i], due + 1.0 / 60) << "call " << i << " is late by more than a frame";
    }
}

TEST_F(TimeTest, UnknownOperationIsRefusedWithALogLine) {
    Clocked& k = clocked();
    k.invoke("Nope", 0.1);
    EXPECT_FALSE(k.isInvoking("Nope"));
    EXPECT_TRUE(world.log().contains("Nope"));
}

TEST_F(TimeTest, DeactivationStopsRoutinesButNotDelayedCalls) {
    Clocked& k = clocked();
    k.startRoutine(k.forever());
    k.invoke("Tick", 1.0);
    waitReal(0.5);
    const size_t marks = k.marks.size();
    EXPECT_GT(marks, 0u);
    k.gameObject().setActive(false);
    waitReal(1.0);
    EXPECT_EQ(k.marks.size(), marks);  // the routine is gone
    EXPECT_EQ(k.calls, 1);             // the call still came
    k.gameObject().setActive(true);
    waitReal(1.0);
    EXPECT_EQ(k.marks.size(), marks);  // and stays gone
}

TEST_F(TimeTest, DestroyDropsDelayedCallsAndRoutines) {
    Clocked& k = clocked();
    k.startRoutine(k.forever());
    k.invoke("Tick", 1.0);
    world.destroy(k.gameObject());
    frame();
    EXPECT_EQ(world.scheduler().liveRoutines(), 0u);
    waitReal(2.0);
    EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(TimeTest, DisablingTheComponentKeepsItsRoutines) {
    Clocked& k = clocked();
    k.startRoutine(k.forever());
    k.setEnabled(false);
    waitReal(0.5);
    EXPECT_GT(k.marks.size(), 0u);
}

// A routine that deactivates its own object mid-way must stop there, safely.
class SelfStopper : public Component {
    RC_COMPONENT(SelfStopper, Component)
    int steps = 0;
    Routine run() {
        ++steps;
        co_await nextFrame();
        ++steps;
        gameObject().setActive(false);
        co_await nextFrame();
        ++steps;  // never reached
    }
};

TEST_F(TimeTest, RoutineThatDeactivatesItsOwnObjectStops) {
    SelfStopper& s = world.createObject("s").addComponent<SelfStopper>();
    RoutineHandle h = s.startRoutine(s.run());
    EXPECT_EQ(s.steps, 1);  // runs at once to its first wait
    frame(3);
    EXPECT_EQ(s.steps, 2);
    EXPECT_TRUE(h.finished());
}

class Chain : public Component {
    RC_COMPONENT(Chain, Component)
    std::vector<std::string> log;
    Routine inner() {
        co_await wait(0.5);
        log.push_back("inner");
    }
    Routine outer() {
        co_await startRoutine(inner());
        log.push_back("outer");
        co_await waitUntil([this] { return flag; });
        log.push_back("flag");
    }
    bool flag = false;
};

TEST_F(TimeTest, RoutinesWaitForOtherRoutinesAndConditions) {
    Chain& c = world.createObject("c").addComponent<Chain>();
    RoutineHandle h = c.startRoutine(c.outer());
    waitReal(0.6);
    EXPECT_EQ(c.log, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_FALSE(h.finished());
    c.flag = true;
    frame();
    EXPECT_EQ(c.log.back(), "flag");
    EXPECT_TRUE(h.finished());
}

// Routines that wait for routines: `mine` may name the waiting routine itself.
class Waiter : public Component {
    RC_COMPONENT(Waiter, Component)
    RoutineHandle mine, other;
    std::vector<std::string> log;
    Routine waitFor(const RoutineHandle* target, std::string label) {
        co_await nextFrame();
        co_await *target;
        log.push_back(label);
    }
    Routine sleep(double seconds, std::string label) {
        co_await wait(seconds);
        log.push_back(label);
    }
};

TEST_F(TimeTest, WaitsThatCouldNeverEndAreRefusedAndGoOn) {
    Waiter& w = world.createObject("w").addComponent<Waiter>();
    w.mine = w.startRoutine(w.waitFor(&w.mine, "self"));
    frame(2);
    EXPECT_EQ(w.log, (std::vector<std::string>{"self"}));
    EXPECT_TRUE(w.mine.finished());
    EXPECT_TRUE(world.log().contains("its own end"));

    // Two routines waiting for each other: the second wait closes the ring.
    w.log.clear();
    w.mine = w.startRoutine(w.waitFor(&w.other, "a"));
    w.other = w.startRoutine(w.waitFor(&w.mine, "b"));
    frame(3);
    EXPECT_EQ(w.log, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(world.scheduler().liveRoutines(), 0u);
}

TEST_F(TimeTest, StoppingEitherSideOfAWaitLeavesTheOtherSound) {
    Waiter& w = world.createObject("w").addComponent<Waiter>();
    // The waiter stopped: the awaited one runs on, the waiter's rest never runs.
    w.other = w.startRoutine(w.sleep(0.5, "slept"));
    w.mine = w.startRoutine(w.waitFor(&w.other, "waited"));
    frame(2);
    w.stopRoutine(w.mine);
    waitReal(1.0);
    EXPECT_EQ(w.log, (std::vector<std::string>{"slept"}));
    // The awaited one stopped: the waiter goes on a frame later.
    w.log.clear();
    w.other = w.startRoutine(w.sleep(10, "slept"));
    w.mine = w.startRoutine(w.waitFor(&w.other, "waited"));
    frame(2);
    w.stopRoutine(w.other);
    frame(2);
    EXPECT_EQ(w.log, (std::vector<std::string>{"waited"}));
    EXPECT_EQ(world.scheduler().liveRoutines(), 0u);
}

TEST_F(TimeTest, RoutineOnAnInactiveObjectDoesNotStart) {
    Clocked& k = clocked();
    k.gameObject().setActive(false);
    RoutineHandle h = k.startRoutine(k.waits(0.1, 1));
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(world.scheduler().liveRoutines(), 0u);
}

class Real : public Component {
    RC_COMPONENT(Real, Component)
    bool done = false;
    Routine run() {
        co_await waitRealtime(1.0);
        done = true;
    }
};

TEST_F(TimeTest, RealtimeWaitsIgnoreTheScale) {    Real& r = world.createObject("r").addComponent<Real>();
    world.setTimeScale(0.0001);
    r.startRoutine(r.run());
    waitReal(1.0);
    EXPECT_TRUE(r.done);
}

}  // namespace
}  // namespace rc::test
