// Frame time as components see it.
#pragma once

#include <cstdint>

namespace rc {

struct Time {
    static constexpr double kFixedStep = 0.02;        ///< game seconds per fixed step
    static constexpr double kMaximumDelta = 1.0 / 3;  ///< cap on one frame's real delta
    /// Fixed steps one frame may run; a larger backlog is dropped (with a log line)
    /// so that a slow frame cannot make the next one slower still.
    static constexpr int kMaximumFixedSteps = 100;
    /// Largest time scale accepted: beyond it a frame owes more fixed steps than it may run.
    static constexpr double kMaximumTimeScale = 100;
    /// Sums of frame deltas round: a moment counts as reached this close before it,
    /// so that N frames' worth of time is due on the N-th frame. Used by every
    /// comparison of game time (fixed steps, delayed calls, waits, removals).
    static constexpr double kSlack = 1e-9;

    double timeScale = 1.0;          ///< set with World::setTimeScale
    double deltaTime = 0.0;          ///< this frame's game seconds (scaled)
    double unscaledDeltaTime = 0.0;  ///< this frame's real seconds (capped)
    double time = 0.0;               ///< game seconds since the start
    double unscaledTime = 0.0;       ///< real seconds since the start
    double fixedTime = 0.0;          ///< game time of the last fixed step
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
};

}  // namespace rc
