/*
 * Holds a subscription to a calendar's claim signal for as long as the component is enabled.
 * onEnable stores the calendar and the connection id, onDisable uses both to disconnect, and the
 * handler reads the prize back from that same calendar.
 */
#include "frontend/integration_daily_rewards.h"

#include <string>

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "common/saturating.h"
#include "kits/daily_rewards/daily_rewards.h"

namespace rc {

DailyRewards* IntegrationDailyRewards::calendar() const {
    if (auto* own = getComponent<DailyRewards>()) return own;
    return world().findComponent<DailyRewards>();
}

void IntegrationDailyRewards::onEnable() {
    DailyRewards* kit = calendar();
    if (!kit) return;
    listened_ = kit;
    listener_ = kit->onClaimPrize.connect(*this, [this](int32_t day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::onDisable() {
    // Uses the remembered calendar, not a new lookup, because the id belongs to the signal it was
    // connected to.
    if (listened_) listened_->onClaimPrize.disconnect(listener_);
    listened_ = nullptr;
    listener_ = 0;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int32_t day) {
    if (!listened_) return;
    const DailyPrize prize = listened_->GetPrize(day);
    world().log().info("Prize claimed: " + prize.unit + " " + std::to_string(prize.amount));
    Store& store = world().store();
    // The total stops at the int32 limit instead of wrapping.
    keys::MyRewardKey.write(store, saturatingAdd(keys::MyRewardKey.read(store), prize.amount));
    store.flush();
}

}  // namespace rc
