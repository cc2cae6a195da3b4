// Entries of scene arrays picked by a number that may come from the store or a
// button: out of range reads as none.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"

namespace rc {

template <class T>
const T* entryAt(const std::vector<T>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

/// The object of entry i, or null when there is none (or it is unset).
inline GameObject* objectAt(const std::vector<Ref<GameObject>>& list, int32_t i) {
    const Ref<GameObject>* e = entryAt(list, i);
    return e ? e->get() : nullptr;
}

}  // namespace rc
