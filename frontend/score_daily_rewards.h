// The game's daily-rewards calendar: a claim first adds the day's prize to the
// coins, then the kit's own claim (event, log, remembered claim) follows.
#pragma once

#include "kits/daily_rewards/daily_rewards.h"

namespace rc {

class ScoreDailyRewards : public DailyRewards {
    RC_COMPONENT(ScoreDailyRewards, DailyRewards)
    void ClaimPrize() override;
};

}  // namespace rc
