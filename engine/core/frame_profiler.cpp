/*
 * Gathers call counts, total and longest time per phase, and prints them as aligned text. A Scope
 * that began with the profiler on reports through add() when it ends; table() then reads the sums
 * in enum order.
 */
#include "engine/core/frame_profiler.h"

#include <algorithm>
#include <cstdio>

namespace rc {

// The leading spaces indent phases that run within the fixed steps; their time is already in that
// row, so adding up all rows counts it twice.
const char* FrameProfiler::phaseName(Phase p) {
    switch (p) {
        case Phase::Frame: return "frame";
        case Phase::FixedSteps: return "fixed steps";
        case Phase::FixedHooks: return "  fixed-step hooks";
        case Phase::Physics: return "  physics";
        case Phase::Contacts: return "  contacts";
        case Phase::StartsAndUpdates: return "starts and updates";
        case Phase::Scheduled: return "routines and delayed calls";
        case Phase::LateUpdates: return "late updates";
        case Phase::Removals: return "removals";
        case Phase::SceneLoad: return "scene load";
    }
    return "?";
}

void FrameProfiler::add(Phase p, std::chrono::steady_clock::duration d) {
    Stats& s = stats_[size_t(p)];
    const double seconds = std::chrono::duration<double>(d).count();
    ++s.calls;
    s.totalSeconds += seconds;
    s.maxSeconds = std::max(s.maxSeconds, seconds);
}

std::string FrameProfiler::table() const {
    std::string out = "phase                          calls    mean us     max us    total ms\n";
    char line[160];
    for (size_t i = 0; i < kPhases; ++i) {
        const Stats& s = stats_[i];
        if (!s.calls) continue;
        // Seconds become microseconds and milliseconds here: 4 calls totalling 0.002 s show a mean
        // of 500.00 and a total of 2.000.
        std::snprintf(line, sizeof line, "%-28s %8llu %10.2f %10.2f %11.3f\n", phaseName(Phase(i)),
                      static_cast<unsigned long long>(s.calls), s.meanMicroseconds(), s.maxSeconds * 1e6,
                      s.totalSeconds * 1e3);
        out += line;
    }
    return out;
}

}  // namespace rc
