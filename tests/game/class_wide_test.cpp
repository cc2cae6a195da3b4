// The reset every WorldTest starts with: class-wide values of every registered
// class go back to what they held before the first test.
#include <gtest/gtest.h>

#include "ads/rewarded_video.h"
#include "flow/level_manager.h"
#include "flow/new_game_controller.h"
#include "forms/ride_station.h"
#include "tests/common/class_wide.h"

namespace rc::test {
namespace {

TEST(ClassWideValues, DescribedValuesOfEveryKindArePutBack) {
    NewGameController::Kill = 7;
    NewGameController::MissionComplete = true;
    LevelManager::levelMode = 3;
    Flying_Bat_Button::VehNum = 2;
    RewardedVideo::Reward_Check = "Revive";
    restoreClassWideValues();
    EXPECT_EQ(NewGameController::Kill, 0);
    EXPECT_FALSE(NewGameController::MissionComplete);
    EXPECT_EQ(LevelManager::levelMode, 0);
    EXPECT_EQ(Flying_Bat_Button::VehNum, 0);
    EXPECT_EQ(RewardedVideo::Reward_Check, "Normal");
}

}  // namespace
}  // namespace rc::test
