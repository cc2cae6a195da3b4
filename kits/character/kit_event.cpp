#include "kits/character/kit_event.h"

#include <algorithm>

namespace rc {

void KitEvent::add(Listener fn) {
    if (fn) entries_.push_back({false, nullptr, std::move(fn)});
}

void KitEvent::add(const Component& owner, Listener fn) {
    if (fn) entries_.push_back({true, &owner, std::move(fn)});
}

void KitEvent::raise() {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    const std::vector<Entry> now = entries_;  // a listener may add listeners
    for (const Entry& e : now)
        if (!e.owned || e.owner) e.fn();  // an earlier listener may have removed an owner
}

}  // namespace rc
