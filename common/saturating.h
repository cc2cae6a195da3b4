// 32-bit arithmetic for stored counters and balances: results that do not fit
// stick at the nearest end of the range instead of wrapping.
#pragma once

#include <cstdint>
#include <limits>

namespace rc {

inline int32_t clampToInt32(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}
inline int32_t saturatingAdd(int32_t a, int32_t b) { return clampToInt32(int64_t{a} + b); }
inline int32_t saturatingMul(int32_t a, int32_t b) { return clampToInt32(int64_t{a} * b); }

}  // namespace rc
