// Frame profiler: time spent in each phase of the frame, gathered only while it is
// switched on (the developer overlay reads it live; `robotcity play --profile`
// prints it at exit). Switched off, a phase costs one test of a flag.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace rc {

class FrameProfiler {
public:
    enum class Phase {
        Frame,            ///< the whole of World::step
        FixedSteps,       ///< all fixed steps of the frame, with the three below
        FixedHooks,
        Physics,
        Contacts,
        StartsAndUpdates,
        Scheduled,        ///< routines and delayed calls
        LateUpdates,
        Removals,
        SceneLoad,
    };
    static constexpr size_t kPhases = 10;
    static const char* phaseName(Phase p);

    struct Stats {
        uint64_t calls = 0;
        double totalSeconds = 0;
        double maxSeconds = 0;
        double meanMicroseconds() const { return calls ? totalSeconds * 1e6 / double(calls) : 0; }
    };

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    const Stats& stats(Phase p) const { return stats_[size_t(p)]; }
    void reset() { stats_ = {}; }
    /// One line per phase that ran: calls, mean, max and total, aligned.
    std::string table() const;

    /// Times the phase from construction to destruction while the profiler is on.
    class Scope {
    public:
        Scope(FrameProfiler& p, Phase phase) : profiler_(p.enabled_ ? &p : nullptr), phase_(phase) {
            if (profiler_) start_ = std::chrono::steady_clock::now();
        }
        ~Scope() {
            if (profiler_) profiler_->add(phase_, std::chrono::steady_clock::now() - start_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameProfiler* profiler_;
        Phase phase_;
        std::chrono::steady_clock::time_point start_;
    };

private:
    void add(Phase p, std::chrono::steady_clock::duration d);
    bool enabled_ = false;
    std::array<Stats, kPhases> stats_{};
};

}  // namespace rc
