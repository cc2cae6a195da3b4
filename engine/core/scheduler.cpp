/*
 * Keeps delayed calls and routine waits in one list that run() walks by index once the frame
 * number has passed theirs. Game code called from the walk may schedule, cancel or stop things, so
 * new entries go to the back and spent ones are only marked until the walk ends. Routine states
 * are shared between their entry and the tracking list, while resume() and stop() decide when a
 * coroutine frame is destroyed.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/core/time.h"

namespace rc {

void Scheduler::schedule(Component& target, std::string op, double due, double interval,
                         std::function<void()> fn) {
    Entry e;
    e.due = due;
    e.frame = frame_;
    e.target = &target;
    e.op = std::move(op);
    e.interval = interval;
    e.fn = std::move(fn);
    entries_.push_back(std::move(e));
}

void Scheduler::cancel(const Component& target, std::string_view op) {
    // Only marks the entries, since erasing here would shift the indexes under a run() in
    // progress. Routine waits are left alone; they end through stop().
    for (Entry& e : entries_)
        if (!e.routine && e.target == &target && (op.empty() || e.op == op)) e.cancelled = true;
}

bool Scheduler::pending(const Component& target, std::string_view op) const {
    for (const Entry& e : entries_)
        if (!e.cancelled && !e.routine && e.target == &target && e.op == op) return true;
    return false;
}

void Scheduler::resumeAt(std::shared_ptr<RoutineState> routine, double due, bool realtime) {
    Entry e;
    e.due = due;
    e.frame = frame_;
    e.realtime = realtime;
    e.routine = std::move(routine);
    entries_.push_back(std::move(e));
}

void Scheduler::resumeWhen(std::shared_ptr<RoutineState> routine, std::function<bool()> condition) {
    Entry e;
    e.frame = frame_;
    e.routine = std::move(routine);
    e.condition = std::move(condition);
    entries_.push_back(std::move(e));
}

void Scheduler::track(std::shared_ptr<RoutineState> routine) { routines_.push_back(std::move(routine)); }

void Scheduler::stopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (!r->finished() && r->owner == &owner) stop(*r);
}

size_t Scheduler::liveRoutines() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& r) { return !r->finished(); }));
}

void Scheduler::resume(RoutineState& r) {
    if (r.finished() || r.running) return;
    r.running = true;
    // The wait is over, so the link goes; otherwise the ring check in RoutineHandle::Awaiter would
    // follow a stale one.
    r.awaiting.reset();
    r.handle.resume();
    r.running = false;
    if (r.handle.done()) r.done = true;
    // Also true when the routine was stopped during its own run, as stop() leaves the frame to
    // this point.
    if (r.finished() && r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::stop(RoutineState& r) {
    if (r.finished()) return;
    r.stopped = true;
    // A routine that stops itself (by deactivating its own object) is freed when it
    // next suspends, in resume(); never while its frame is executing.
    if (!r.running && r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::run(const Time& time) {
    if (running_) return;
    running_ = true;
    const size_t count = entries_.size();  // what is added now waits for a later frame
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || e.frame >= frame_) continue;
        if (e.routine) {
            if (e.routine->finished()) { e.cancelled = true; continue; }
            bool due;
            if (e.condition) due = e.condition();
            else due = (e.realtime ? time.unscaledTime : time.time) + Time::kSlack >= e.due;
            if (!due) continue;
            // Taken out of the entry before resuming, because the routine's next wait appends to
            // the list and may move its storage, leaving `e` dangling.
            auto routine = std::move(e.routine);
            e.cancelled = true;
            resume(*routine);
            continue;
        }
        if (!e.target) { e.cancelled = true; continue; }  // its component is gone
        if (time.time + Time::kSlack < e.due) continue;
        Component* target = e.target.get();
        e.cancelled = true;
        if (e.interval >= 0) {  // again, from the back of the line
            Entry again = e;
            again.cancelled = false;
            again.frame = frame_;
            // Counts from the planned time, not the current one, so late frames add no drift: due
            // at 2.0 with interval 0.5 and run at 2.1, it is next due at 2.5. An interval of zero
            // repeats by the fixed step, and a negative one means a single call.
            again.due = e.due + (e.interval > 0 ? e.interval : Time::kFixedStep);
            entries_.push_back(std::move(again));
        }
        // `e` may move when the call schedules more: take what it needs first.
        std::string op = entries_[i].op;
        std::function<void()> fn = entries_[i].fn;
        if (fn) fn();
        else callOp(*target, op);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
    std::erase_if(routines_, [](const auto& r) { return r->finished(); });
    running_ = false;
}

}  // namespace rc
