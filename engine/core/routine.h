// Routines: C++20 coroutines that wait in game time.
//
//   Routine Door::open() {
//       co_await wait(2.0);                       // two game seconds
//       co_await waitUntil([this] { return ready; });
//       co_await startRoutine(close());           // until the other routine ends
//   }
//
// A routine belongs to the component that started it and is stopped when that
// component's object is deactivated or destroyed. Waits count scaled game time,
// so a time scale of 0.0001 practically freezes them; waitRealtime counts real time.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/handle.h"

namespace rc {

class World;
class Component;

/// What the engine knows of one running routine.
struct RoutineState {
    std::coroutine_handle<> handle;
    World* world = nullptr;
    Ref<Component> owner;
    bool running = false;  // inside resume()
    bool done = false;     // ran to its end
    bool stopped = false;  // stopped before its end
    std::weak_ptr<RoutineState> awaiting;  // the routine this one waits for, if any
    bool finished() const { return done || stopped; }
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();  // never started
    }

    /// Hands the coroutine over (used by Component::startRoutine).
    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

/// A handle to a started routine; `co_await` it to wait until it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool valid() const { return state_ != nullptr; }
    /// Ended, by running out or by being stopped (an empty handle counts as ended).
    bool finished() const { return !state_ || state_->finished(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

    struct Awaiter {
        std::shared_ptr<RoutineState> other;
        bool await_ready() const noexcept { return !other || other->finished(); }
        /// A wait that could never end (for itself, or round a ring of routines that
        /// wait for each other) is refused with a log line and goes on at once.
        bool await_suspend(std::coroutine_handle<Routine::promise_type> h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<RoutineState> state_;
};

/// Awaitable: resume after `seconds` of game time (at least one frame later).
struct WaitSeconds {
    double seconds;
    bool realtime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

/// Awaitable: resume on the first later frame on which `condition` holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds, false}; }
inline WaitSeconds waitRealtime(double seconds) { return {seconds, true}; }
inline WaitSeconds nextFrame() { return {0.0, false}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace rc
