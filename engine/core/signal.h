// Signals: a list of listeners that code connects to an event of a component
// (a death, a claimed prize, a button press).
//
// A listener is usually a lambda holding its component's `this`, so it names
// that component as its owner: once the owner is freed the listener is skipped
// and dropped, never called into a dead object. The owner is held by a checked
// handle, so the signal needs no word from the owner when it goes.
//
// Emitting walks the listeners in the order they were connected. A listener
// connected during an emit is first heard on the next one; one disconnected
// during an emit (by an earlier listener) is not called any more. A signal is
// never copied: listeners belong to whoever connected them, so a copy of the
// component that holds it (a template instance) starts with none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace rc {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    /// Names one connection for `disconnect`; 0 names none.
    using Id = uint32_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Connects `fn` for as long as `owner` lives (a component or an object).
    Id connect(const Object& owner, Listener fn) { return add(owner.handleId(), true, std::move(fn)); }
    /// Connects `fn` for as long as the signal lives. Only for listeners that call
    /// into nothing that can be destroyed first (a test's local counter).
    Id connect(Listener fn) { return add({}, false, std::move(fn)); }
    /// Ends a connection; an unknown or spent id is ignored.
    void disconnect(Id id) {
        if (id == 0) return;
        for (Entry& e : entries_)
            if (e.id == id) e.id = 0;
        prune();
    }
    void clear() {
        for (Entry& e : entries_) e.id = 0;
        prune();
    }

    /// Calls the live listeners with `args`, in connection order.
    void emit(const Args&... args) {
        prune();
        const size_t count = entries_.size();  // those connected meanwhile wait for the next emit
        ++emitting_;
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].live()) continue;
            const Listener fn = entries_[i].fn;  // the list may grow (and move) while it runs
            fn(args...);
        }
        --emitting_;
        prune();
    }

    /// Listeners whose owners are still alive.
    size_t size() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.live() ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        Id id;
        bool owned;
        HandleTable::Id owner;
        Listener fn;
        bool live() const { return id != 0 && (!owned || HandleTable::lookup(owner)); }
    };

    Id add(HandleTable::Id owner, bool owned, Listener fn) {
        if (!fn) return 0;
        if (++lastId_ == 0) ++lastId_;  // after wrapping round, 0 still names none
        entries_.push_back({lastId_, owned, owner, std::move(fn)});
        return lastId_;
    }
    // Removal waits while an emit walks the list by index.
    void prune() {
        if (emitting_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.live(); });
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int emitting_ = 0;
};

}  // namespace rc
