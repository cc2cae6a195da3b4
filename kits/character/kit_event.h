// An event of a kit component that game code listens to (a death, the start of a
// climb). A listener may name the component that owns it: it is dropped once that
// component is gone, so a lambda holding `this` never runs after its owner died.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace rc {

class KitEvent {
public:
    using Listener = std::function<void()>;

    /// A listener that lives as long as the event.
    void add(Listener fn);
    /// A listener that is dropped when `owner` is destroyed.
    void add(const Component& owner, Listener fn);
    /// Runs the listeners in the order they were added. Listeners added or removed
    /// while it runs take effect on the next raise.
    void raise();
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        bool owned = false;
        Ref<Component> owner;
        Listener fn;
    };
    std::vector<Entry> entries_;
};

}  // namespace rc
