/*
 * Adds the available day's prize to the stored coins, capped at the int32 limit, then hands over
 * to the base-class claim.
 */
#include "frontend/score_daily_rewards.h"

#include "common/saturating.h"
#include "common/stored_keys.h"
#include "engine/core/world.h"

namespace rc {

void ScoreDailyRewards::ClaimPrize() {
    const int32_t day = availableReward();
    // Day 0 means nothing can be claimed, so the coins and the base claim are both left alone.
    if (day == 0) return;
    Store& store = world().store();
    keys::Score.write(store, saturatingAdd(keys::Score.read(store), GetPrize(day).amount));
    DailyRewards::ClaimPrize();
}

}  // namespace rc
