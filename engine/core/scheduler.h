// Delayed calls and routine waits, in the order they were scheduled.
//
// Everything here counts game time (scaled) unless it asked for real time. An
// entry is never due on the frame it was scheduled in, so a wait of zero means
// "next frame". A repeating call is scheduled anew (at the back) each time it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace rc {

class Component;
struct Time;

class Scheduler {
public:
    /// A call of a described operation (or of `fn`, when given) on `target` after `delay`.
    void schedule(Component& target, std::string op, double due, double interval,
                  std::function<void()> fn);
    void cancel(const Component& target, std::string_view op);  // empty op: all of target's
    bool pending(const Component& target, std::string_view op) const;

    /// A routine suspended until game (or real) time `due`.
    void resumeAt(std::shared_ptr<RoutineState> routine, double due, bool realtime);
    /// A routine suspended until `condition` holds on a later frame.
    void resumeWhen(std::shared_ptr<RoutineState> routine, std::function<bool()> condition);

    /// Runs what is due now, in scheduling order.
    void run(const Time& time);
    /// The frame now running (entries made during it wait for a later one).
    void setFrame(uint64_t frame) { frame_ = frame; }
    size_t size() const { return entries_.size(); }

    /// Keeps a started routine known until it ends, so its owner can stop it.
    void track(std::shared_ptr<RoutineState> routine);
    void stopRoutinesOf(const Component& owner);
    size_t liveRoutines() const;

    /// Resumes a routine and frees its frame once it has ended or was stopped.
    static void resume(RoutineState& r);
    static void stop(RoutineState& r);

private:
    struct Entry {
        double due = 0;
        uint64_t frame = 0;  // scheduled during this frame
        bool realtime = false;
        bool cancelled = false;
        // a delayed call
        Ref<Component> target;
        std::string op;
        double interval = -1;
        std::function<void()> fn;
        // a routine wait
        std::shared_ptr<RoutineState> routine;
        std::function<bool()> condition;
    };
    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    bool running_ = false;
    uint64_t frame_ = 0;
};

}  // namespace rc
