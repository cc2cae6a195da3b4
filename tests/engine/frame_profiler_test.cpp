// The frame profiler: each phase of the frame counted while it is on, nothing while off.
#include <gtest/gtest.h>

#include "tests/common/probe.h"

namespace rc::test {
namespace {

using Phase = FrameProfiler::Phase;

TEST_F(WorldTest, ProfilerTimesEachPhaseOnlyWhileOn) {
    probe("p");
    frame(3);
    FrameProfiler& prof = world.profiler();
    for (size_t i = 0; i < FrameProfiler::kPhases; ++i) EXPECT_EQ(prof.stats(Phase(i)).calls, 0u);
    EXPECT_EQ(prof.table().find('\n') + 1, prof.table().size()) << "a header and no phase";

    prof.setEnabled(true);
    // The three frames before took 0.05 s: two steps of 0.02 s and 0.01 s left over. With these
    // 0.1 s that makes 0.11 s, so five steps are due and rounding cannot tip the count.
    frame(6);  // 0.1 s: five fixed steps
    prof.setEnabled(false);
    // These frames run with the profiler off, so the counts below must stay at what the six timed
    // frames gave.
    frame(6);
    // These phases count once per frame, SceneLoad too, although no scene is loaded here.
    for (Phase p : {Phase::Frame, Phase::FixedSteps, Phase::StartsAndUpdates, Phase::Scheduled,
                    Phase::LateUpdates, Phase::Removals, Phase::SceneLoad}) {
        SCOPED_TRACE(FrameProfiler::phaseName(p));
        EXPECT_EQ(prof.stats(p).calls, 6u);
    }
    // These run inside each fixed step, so they follow the five steps and not the six frames.
    for (Phase p : {Phase::FixedHooks, Phase::Physics, Phase::Contacts}) EXPECT_EQ(prof.stats(p).calls, 5u);
    const auto& f = prof.stats(Phase::Frame);
    EXPECT_GT(f.totalSeconds, 0);
    EXPECT_GE(f.totalSeconds, prof.stats(Phase::FixedSteps).totalSeconds) << "a part never exceeds the whole";
    EXPECT_NE(prof.table().find("late updates"), std::string::npos);
    prof.reset();
    EXPECT_EQ(prof.stats(Phase::Frame).calls, 0u);
}

}  // namespace
}  // namespace rc::test
