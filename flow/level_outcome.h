// What a won or lost level pays and records, shared by the play-scene controllers.
#pragma once

#include <cstdint>
#include <utility>

#include "common/saturating.h"
#include "common/stored_keys.h"

namespace rc {

/// Stars by the hero's health at the win: each threshold reached rewrites the count.
inline constexpr std::pair<float, int32_t> kStarTable[] = {{0.f, 1}, {50.f, 2}, {80.f, 3}};

/// Coins a level pays: 100 per kill.
inline int32_t coinsFor(int32_t kills) { return saturatingMul(kills, 100); }

inline void addScore(Store& store, int32_t coins) { keys::Score.write(store, saturatingAdd(keys::Score.read(store), coins)); }

/// Stores the stars a win with health `h` earns for `level` and
/// returns them (0 when none: a negative health writes nothing).
inline int32_t storeStars(Store& store, int32_t level, float h) {
    int32_t won = 0;
    // Overwritten on every win, also with fewer stars than before.
    for (auto [from, stars] : kStarTable) {
        if (h < from) break;
        keys::LevelStars.write(store, level, stars);
        won = stars;
    }
    return won;
}

}  // namespace rc
