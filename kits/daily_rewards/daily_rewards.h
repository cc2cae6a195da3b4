// The daily-rewards kit: a calendar of seven prizes, one claim per calendar day.
// Claiming on consecutive days walks through the week (day 7 is followed by day
// 1); missing a day starts the week again at day 1. The device date comes from
// DeviceClock, so tests and scripts can pretend any day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/signal.h"

namespace rc {

class Button;

/// What one day pays.
struct DailyPrize {
    std::string unit;
    int32_t amount = 0;
};

class DailyRewards : public Component {
    RC_COMPONENT(DailyRewards, Component)
    static constexpr int32_t kDays = 7;
    // Keys of the kit's own in the store.
    static constexpr const char* kLastClaimKey = "DailyRewardsLastClaim";  // days since 1970-01-01
    static constexpr const char* kLastDayKey = "DailyRewardsLastDay";      // 1..7

    /// Prize of day i+1: its unit name and amount.
    std::vector<std::string> prizeUnits;
    std::vector<int32_t> prizeAmounts;
    /// Marks of each day on the calendar: shown for the day that can be claimed now.
    std::vector<Ref<GameObject>> dayMarks;
    /// Usable only while a day can be claimed.
    Ref<Button> claimButton;

    /// Told the day claimed (1..7).
    Signal<int32_t> onClaimPrize;

    /// The day that can be claimed today (1..7), or 0 when today's claim is done
    /// (or the device date lies before the last claim).
    int32_t availableReward() const;
    /// The prize of `day` (1..7); an empty prize for any other day or a missing entry.
    DailyPrize GetPrize(int32_t day) const;
    /// Claims the available day: remembers the claim, logs it, raises the event.
    /// Does nothing when no day can be claimed.
    virtual void ClaimPrize();
    /// Hides the calendar panel (this object).
    void Close();

    void lateUpdate() override;
    static void describe(Describe<DailyRewards>& d);

protected:
    /// Days since 1970-01-01 of the device date.
    static int32_t today();
};

}  // namespace rc
