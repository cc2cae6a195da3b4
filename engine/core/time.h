// Frame time as components see it.
#pragma once

#include <cstdint>

namespace rc {

struct Time {
    static constexpr double kFixedStep = 0.02;        ///< game seconds per fixed step
    static constexpr double kMaximumDelta = 1.0 / 3;  ///< cap on one frame's real delta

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
