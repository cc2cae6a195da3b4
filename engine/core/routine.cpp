/*
 * Turns each co_await into a scheduler entry: a due time, a condition, or a check that another
 * routine has finished. The scheduler later resumes the coroutine through the state its promise
 * shares, which needs its world set for a wait to be registered. An exception that leaves a
 * routine is logged here and goes no further.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/world.h"
#include "engine/services/log.h"

namespace rc {

void Routine::promise_type::unhandled_exception() noexcept {
    if (!state->world) return;
    try {
        throw;
    } catch (const std::exception& e) {
        state->world->log().error(std::string("Routine ended by an error: ") + e.what());
    } catch (...) {
        state->world->log().error("Routine ended by an unknown error");
    }
}

static RoutineState& stateOf(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().state; }

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState& s = stateOf(h);
    // A stopped routine stays suspended with no wake-up entry, and Scheduler::resume() then frees
    // its frame.
    if (s.stopped || !s.world) return;
    const Time& t = s.world->time();
    s.world->scheduler().resumeAt(h.promise().state, (realtime ? t.unscaledTime : t.time) + seconds, realtime);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState& s = stateOf(h);
    if (s.stopped || !s.world) return;
    s.world->scheduler().resumeWhen(h.promise().state, std::move(condition));
}

bool RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState& s = stateOf(h);
    if (s.stopped || !s.world) return true;
    // Say A waits for B and B now awaits A: the walk starts at A, steps to B, finds the caller and
    // refuses.
    for (std::shared_ptr<RoutineState> at = other; at && !at->finished(); at = at->awaiting.lock()) {
        if (at.get() != &s) continue;
        s.world->log().error("Routine waits for its own end, which never comes; it goes on without waiting");
        return false;
    }
    s.awaiting = other;
    s.world->scheduler().resumeWhen(h.promise().state, [o = other] { return o->finished(); });
    return true;
}

}  // namespace rc
