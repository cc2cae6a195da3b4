// The daily-rewards calendar: which day can be claimed on which date, the claim
// and its event.
#include <chrono>
#include <limits>

#include "engine/services/device_clock.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "kits/daily_rewards/daily_rewards.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

using namespace std::chrono;

// Claims prizes on chosen dates and checks which day each claim yields, whom the event reaches and
// how the day marks and the button follow. Dates go in through DeviceClock, which is static state
// outside the world, so the fixture resets it when a test ends. claimOn() sets the date, listens
// during one ClaimPrize() call and returns the day it heard. The progress of the claims lives in
// the world's store, so a test can replace or edit the store to choose the starting point.
year_month_day date(int y, unsigned m, unsigned d) { return year{y} / month{m} / day{d}; }

class DailyRewardsTest : public WorldTest {
protected:
    ~DailyRewardsTest() override { DeviceClock::reset(); }
    DailyRewards& calendar() {
        auto& kit = world.createObject("Calendar").addComponent<DailyRewards>();
        // Day n sits at index n - 1 in both lists, so day 7 is 70 gems.
        kit.prizeUnits = {"coins", "coins", "coins", "coins", "coins", "coins", "gems"};
        kit.prizeAmounts = {10, 20, 30, 40, 50, 60, 70};
        return kit;
    }
    /// Sets the device date, claims, and says which day the event named (0: none).
    int32_t claimOn(DailyRewards& kit, year_month_day d) {
        DeviceClock::set(d);
        int32_t heard = 0;
        const auto id = kit.onClaimPrize.connect(kit, [&](int32_t day) { heard = day; });
        kit.ClaimPrize();
        // The listener writes to a local variable, so it must be gone before the function returns;
        // a later claim would otherwise write through a dead reference.
        kit.onClaimPrize.disconnect(id);
        return heard;
    }
};

TEST_F(DailyRewardsTest, ClaimableDayFollowsTheDatesOfTheClaims) {
    struct Step {
        year_month_day date;
        int32_t claimed;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"first claim is day 1", {{date(2026, 3, 1), 1}}},
        {"consecutive days walk the week",
         {{date(2026, 3, 1), 1}, {date(2026, 3, 2), 2}, {date(2026, 3, 3), 3}}},
        {"second claim on the same day gives nothing", {{date(2026, 3, 1), 1}, {date(2026, 3, 1), 0}}},
        {"a missed day starts again at day 1",
         {{date(2026, 3, 1), 1}, {date(2026, 3, 2), 2}, {date(2026, 3, 4), 1}}},
        {"after day 7 comes day 1",
         {{date(2026, 2, 25), 1}, {date(2026, 2, 26), 2}, {date(2026, 2, 27), 3}, {date(2026, 2, 28), 4},
          {date(2026, 3, 1), 5}, {date(2026, 3, 2), 6}, {date(2026, 3, 3), 7}, {date(2026, 3, 4), 1}}},
        {"across a year end", {{date(2026, 12, 31), 1}, {date(2027, 1, 1), 2}}},
        {"a date before the last claim gives nothing", {{date(2026, 3, 5), 1}, {date(2026, 3, 4), 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store forgets the claims of the case before. With the old one, the second case
        // would begin with March 1 already claimed and hear 0 instead of 1.
        world.setStore(std::make_unique<MemoryStore>());
        DailyRewards& kit = calendar();
        for (const Step& s : c.steps) EXPECT_EQ(claimOn(kit, s.date), s.claimed);
        world.destroy(kit.gameObject());
        frame();
    }
}

TEST_F(DailyRewardsTest, StoredDayOutsideTheWeekStartsAgainAtDayOne) {
    DailyRewards& kit = calendar();
    claimOn(kit, date(2026, 3, 1));
    // Written after the claim, which stores a day of its own. March 2 directly follows the claim,
    // so only the bad stored day can be the reason for starting again at 1.
    world.store().setInt(DailyRewards::kLastDayKey, 42);
    DeviceClock::set(date(2026, 3, 2));
    EXPECT_EQ(kit.availableReward(), 1);
}

TEST_F(DailyRewardsTest, PrizeOfADayAndOfDaysOutsideTheCalendar) {
    DailyRewards& kit = calendar();
    // The two lists are now of different length, so unit and amount must be checked separately:
    // day 7 still has its unit but gets amount 0.
    kit.prizeAmounts.resize(3);  // days 4..7 have no amount
    EXPECT_EQ(kit.GetPrize(1).amount, 10);
    EXPECT_EQ(kit.GetPrize(7).unit, "gems");
    EXPECT_EQ(kit.GetPrize(7).amount, 0);
    for (int32_t day : {0, -1, 8, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(kit.GetPrize(day).unit, "");
        EXPECT_EQ(kit.GetPrize(day).amount, 0);
    }
}

TEST_F(DailyRewardsTest, RemovedListenersAndListenersOfDestroyedOwnersHearNothing) {
    DailyRewards& kit = calendar();
    GameObject& listener = probe("Listener");
    int kept = 0, removed = 0, orphaned = 0;
    kit.onClaimPrize.connect(kit, [&](int32_t) { ++kept; });
    const auto id = kit.onClaimPrize.connect(kit, [&](int32_t) { ++removed; });
    // This listener is owned by a component of another object and is never disconnected by hand;
    // destroying that object has to drop it.
    kit.onClaimPrize.connect(*listener.getComponent<Probe>(), [&](int32_t) { ++orphaned; });
    kit.onClaimPrize.disconnect(id);
    world.destroy(listener);
    frame();
    claimOn(kit, date(2026, 3, 1));
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(orphaned, 0);
}

TEST_F(DailyRewardsTest, CalendarMarksTheClaimableDayAndLocksTheButton) {
    DailyRewards& kit = calendar();
    for (int i = 0; i < DailyRewards::kDays; ++i) kit.dayMarks.push_back(&world.createObject("Mark"));
    kit.dayMarks[4] = nullptr;  // a missing mark is skipped
    kit.claimButton = &world.createObject("Claim").addComponent<Button>();
    claimOn(kit, date(2026, 3, 1));
    frame();
    EXPECT_FALSE(kit.claimButton->interactable);
    // Day 1 is claimed and the date has not moved on, so no day is claimable and no mark may be
    // lit.
    for (auto& m : kit.dayMarks) EXPECT_TRUE(!m || !m->activeSelf());
    // Only the date changes here. The calendar has to notice it during the next frame, without a
    // claim or any other call.
    DeviceClock::set(date(2026, 3, 2));
    frame();
    EXPECT_TRUE(kit.claimButton->interactable);
    // Index 1 is day 2, the day after the claim on March 1.
    EXPECT_TRUE(kit.dayMarks[1]->activeSelf());
    EXPECT_FALSE(kit.dayMarks[0]->activeSelf());
}

}  // namespace
}  // namespace rc::test
