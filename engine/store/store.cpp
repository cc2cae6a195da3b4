/*
 * Implements the typed reads on top of the virtual find(), so each kind of store supplies only
 * lookup, writing and its map. A missing key and a value of another type both give the caller's
 * default, with no conversion between types. The memory store keeps its values in a plain hash
 * map.
 */
#include "engine/store/store.h"

#include <algorithm>

namespace rc {

int32_t Store::getInt(std::string_view key, int32_t def) const {
    const StoreValue* v = find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : def;
}

float Store::getFloat(std::string_view key, float def) const {
    const StoreValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string Store::getString(std::string_view key, std::string_view def) const {
    const StoreValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

std::optional<StoreType> Store::typeOf(std::string_view key) const {
    const StoreValue* v = find(key);
    if (!v) return std::nullopt;
    // Relies on StoreType listing its names in the order of StoreValue's alternatives: a string
    // has index 2, which is StoreType::String.
    return static_cast<StoreType>(v->index());
}

const StoreValue* MemoryStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::put(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

std::vector<std::pair<std::string, StoreValue>> Store::entries() const {
    std::vector<std::pair<std::string, StoreValue>> out;
    // A store that does not override values() yields an empty list.
    if (const StoreMap* m = values()) out.assign(m->begin(), m->end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace rc
