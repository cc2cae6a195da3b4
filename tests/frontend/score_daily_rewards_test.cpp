// The game's calendar claim: the coins are credited before the kit's event is
// heard, once per claimable day, and stick at the top of the range.
#include <chrono>
#include <limits>

#include "common/stored_keys.h"
#include "engine/services/device_clock.h"
#include "engine/store/store.h"
#include "frontend/score_daily_rewards.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

using namespace std::chrono;

class ScoreDailyRewardsTest : public WorldTest {
protected:
    ~ScoreDailyRewardsTest() override { DeviceClock::reset(); }
    ScoreDailyRewards& kit = [this]() -> ScoreDailyRewards& {
        auto& k = world.createObject("Calendar").addComponent<ScoreDailyRewards>();
        k.prizeUnits = {"coins", "coins", "coins", "coins", "coins", "coins", "gems"};
        k.prizeAmounts = {10, 20, 30, 40, 50, 60, 70};
        return k;
    }();
};

TEST_F(ScoreDailyRewardsTest, CreditsTheCoinsBeforeTheEvent) {
    keys::Score.write(world.store(), 5);
    int32_t scoreSeenByListener = -1;
    kit.onClaimPrize.connect(kit, [&](int32_t) { scoreSeenByListener = keys::Score.read(world.store()); });
    DeviceClock::set(year{2026} / month{3} / day{1});
    callOp(kit, "ClaimPrize");  // as the claim button does
    EXPECT_EQ(scoreSeenByListener, 15);
    DeviceClock::set(year{2026} / month{3} / day{2});
    kit.ClaimPrize();
    EXPECT_EQ(keys::Score.read(world.store()), 35);
    kit.ClaimPrize();  // nothing to claim any more today
    EXPECT_EQ(keys::Score.read(world.store()), 35);
}

TEST_F(ScoreDailyRewardsTest, SaturatesTheCoins) {
    keys::Score.write(world.store(), std::numeric_limits<int32_t>::max() - 3);
    DeviceClock::set(year{2026} / month{3} / day{1});
    kit.ClaimPrize();
    EXPECT_EQ(keys::Score.read(world.store()), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace rc::test
