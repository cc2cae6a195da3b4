// Books the prizes claimed in the daily-reward calendar: logs each one, adds its
// amount to the running total "MY_REWARD_KEY" and flushes the store.
#pragma once

#include "engine/core/reflection.h"
#include "engine/core/signal.h"

namespace rc {

class DailyRewards;

class IntegrationDailyRewards : public Component {
    RC_COMPONENT(IntegrationDailyRewards, Component)
    void onEnable() override;
    void onDisable() override;

private:
    void OnClaimPrizeDailyRewards(int32_t day);
    /// The calendar on this object, else the first in the scene.
    DailyRewards* calendar() const;
    Ref<DailyRewards> listened_;
    Signal<int32_t>::Id listener_ = 0;
};

}  // namespace rc
