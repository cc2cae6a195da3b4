/*
 * Hands out and recycles the slots that handles are looked up by: acquire pairs an index with a
 * new generation, and release empties the slot and queues its index for reuse.
 */
#include "engine/core/handle.h"

namespace rc {

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s(1);  // slot 0 stays unused
    return s;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

HandleTable::Id HandleTable::acquire(Object* obj) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    Slot& slot = s[index];
    slot.object = obj;
    // Zero is kept for empty handles, so a counter that wraps goes on to 1. A slot released at
    // generation 5 returns as 6, and handles holding 5 stop matching.
    if (++slot.generation == 0) slot.generation = 1;
    return {index, slot.generation};
}

void HandleTable::release(Id id) {
    auto& s = slots();
    RC_CONTRACT(id.index != 0 && id.index < s.size() && s[id.index].generation == id.generation &&
                    s[id.index].object != nullptr,
                "an object's handle slot released twice or by another object");
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].object = nullptr;
    freeList().push_back(id.index);
}

}  // namespace rc
