/*
 * Works out which day of a reward streak can be claimed from two stored numbers, the date of the
 * last claim and the streak day it paid. ClaimPrize writes them and then tells its listeners,
 * while lateUpdate asks the same question each frame for the marks and the button, so a change of
 * date shows by itself.
 */
#include "kits/daily_rewards/daily_rewards.h"

#include <chrono>

#include "engine/core/world.h"
#include "engine/services/device_clock.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"

namespace rc {

int32_t DailyRewards::today() {
    // Counting whole days makes 31 January to 1 February a difference of 1, which availableReward
    // relies on.
    const std::chrono::sys_days days{DeviceClock::today()};
    return static_cast<int32_t>(days.time_since_epoch().count());
}

int32_t DailyRewards::availableReward() const {
    const Store& store = world().store();
    if (!store.hasKey(kLastClaimKey)) return 1;
    const int64_t last = store.getInt(kLastClaimKey, 0);
    const int64_t now = today();
    if (now <= last) return 0;          // claimed today, or the clock went back
    if (now > last + 1) return 1;       // a day was missed: the week starts again
    const int32_t lastDay = store.getInt(kLastDayKey, 0);
    // The day after the last one starts over at 1, as does a stored day out of range. If streak
    // day 2 was claimed on date 100, date 101 offers 3, 102 offers 1 and 100 offers 0.
    if (lastDay < 1 || lastDay >= kDays) return 1;
    return lastDay + 1;
}

DailyPrize DailyRewards::GetPrize(int32_t day) const {
    DailyPrize prize;
    if (day < 1 || day > kDays) return prize;
    const size_t i = static_cast<size_t>(day - 1);
    // Either list may be shorter than the streak; the missing part keeps the default of
    // DailyPrize.
    if (i < prizeUnits.size()) prize.unit = prizeUnits[i];
    if (i < prizeAmounts.size()) prize.amount = prizeAmounts[i];
    return prize;
}

void DailyRewards::ClaimPrize() {
    const int32_t day = availableReward();
    if (day == 0) return;
    // Remembered before the listeners run, so a store flush they ask for keeps it too.
    Store& store = world().store();
    store.setInt(kLastClaimKey, today());
    store.setInt(kLastDayKey, day);
    const DailyPrize prize = GetPrize(day);
    world().log().info("Daily reward: day " + std::to_string(day) + " claimed, " + std::to_string(prize.amount) +
                       " " + prize.unit);
    onClaimPrize.emit(day);
}

void DailyRewards::Close() { gameObject().setActive(false); }

void DailyRewards::lateUpdate() {
    const int32_t day = availableReward();
    // Entry 0 stands for day 1, and day 0 matches no mark.
    for (size_t i = 0; i < dayMarks.size(); ++i)
        if (dayMarks[i]) dayMarks[i]->setActive(static_cast<int32_t>(i) + 1 == day);
    if (claimButton) claimButton->interactable = day != 0;
}

void DailyRewards::describe(Describe<DailyRewards>& d) {
    d.field("prizeUnits", &DailyRewards::prizeUnits)
        .field("prizeAmounts", &DailyRewards::prizeAmounts)
        .field("dayMarks", &DailyRewards::dayMarks)
        .field("claimButton", &DailyRewards::claimButton)
        .op("ClaimPrize", &DailyRewards::ClaimPrize)
        .op("Close", &DailyRewards::Close);
}

}  // namespace rc
