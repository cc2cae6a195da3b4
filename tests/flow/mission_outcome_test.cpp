/*
 * Brings levels to a win, a death or an exit and checks what the controller pays, stores and
 * shows. A typical test builds levels with given enemy counts, starts play, writes the static kill
 * count or a form's health directly, and runs a frame so that the controller notices. Kills have
 * to be set after the start, because starting a level resets them. Stars, finished levels and
 * coins are read back from the store, while the ad calls are counted by a fake.
 */
#include <limits>

#include "ads/rewarded_video.h"
#include "engine/services/app_services.h"
#include "flow/new_game_controller.h"
#include "tests/common/case_names.h"
#include "tests/flow/gameplay_fixture.h"

namespace rc::test {
namespace {

// Upper end of the coin balance, which is kept as a 32-bit integer.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// ---- the win ----

struct StarCase {
    int32_t health;
    int32_t stars;
};
// GoogleTest uses this to print the parameter in its messages.
void PrintTo(const StarCase& c, std::ostream* os) { *os << "health " << c.health << " gives " << c.stars << " stars"; }

class StarTest : public GameplayTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarTest, StarsByHealthOverwriteWhatWasStored) {
    const StarCase k = GetParam();
    build({2});
    world.store().setInt("Stars1", 3);  // an earlier, better win
    play(1);
    // Health is set once play has begun and before the frame that sees the last kill, since the
    // stars are worked out from the health at the win.
    health(heroObj()).setHealth(k.health);
    NewGameController::Kill = 2;
    frame();
    // The default of -1 tells a missing key from a stored value. With health 49 the stored 3
    // becomes 1: the latest result counts, not the best.
    EXPECT_EQ(world.store().getInt("Stars1", -1), k.stars);
    EXPECT_EQ(NewGameController::starsNumber, k.stars);
    EXPECT_EQ(world.store().getInt("Level1", 0), 1);
}

// Values on both sides of each limit: 49 and 50 for the second star, 79 and 80 for the third, with
// 1 and 100 as the ends.
INSTANTIATE_TEST_SUITE_P(Table, StarTest,
                         ::testing::Values(StarCase{1, 1}, StarCase{49, 1}, StarCase{50, 2}, StarCase{79, 2},
                                           StarCase{80, 3}, StarCase{100, 3}),
                         caseName<StarCase>);

TEST_F(GameplayTest, WinPaysPerKillAndRunsTheCelebrationToTheSuccessPanel) {
    build({3});
    world.store().setInt("Score", 50);
    play(1);
    NewGameController::Kill = 3;
    frame();
    EXPECT_TRUE(check());
    EXPECT_TRUE(NewGameController::MissionComplete);
    // 100 coins a kill: 50 + 3 * 100 = 350. The panel shows just the 300 earned, not the balance.
    EXPECT_EQ(score(), 350);
    EXPECT_EQ(ctl->MissionSuccessScoreText->text, "300");
    EXPECT_FALSE(ctl->MobileControls->activeSelf());
    EXPECT_FALSE(ctl->Pausebtn->activeSelf());
    EXPECT_EQ(ads.bigBannerShown, 1);
    EXPECT_EQ(ads.interstitials, 1);

    // The celebration starts between 1.45 s and 1.55 s after the win, and the two waits bracket
    // it.
    waitReal(1.45);
    EXPECT_FALSE(ctl->CompleteParticle[0]->activeSelf());
    waitReal(0.1);
    EXPECT_EQ(heroObj().getComponent<Animator>()->state, "Victory");
    // The first nine effects are switched on; the one at index 9 is left off.
    for (size_t i = 0; i < 9; ++i) EXPECT_TRUE(ctl->CompleteParticle[i]->activeSelf()) << i;
    EXPECT_FALSE(ctl->CompleteParticle[9]->activeSelf());
    EXPECT_TRUE(ctl->Sound_Win->isPlaying());
    EXPECT_FALSE(ctl->Success_Panel->activeSelf());
    waitReal(4);
    EXPECT_TRUE(ctl->Success_Panel->activeSelf());

    // The latch holds: more kills neither pay nor win again.
    NewGameController::Kill = 6;
    frame(5);
    EXPECT_EQ(score(), 350);
}

TEST_F(GameplayTest, NoEnemiesWinsAtTheFirstFrameCheck) {
    build({0});
    // Zero kills already match zero enemies, so the win comes without skipping the cut-scene or
    // pressing Continue.
    startLevel(1);
    EXPECT_TRUE(check());
    EXPECT_EQ(world.store().getInt("Level1", 0), 1);
    EXPECT_EQ(world.store().getInt("Stars1", 0), 3);
}

TEST_F(GameplayTest, WithoutAChosenLevelLevelOneIsPlayedAndRecorded) {
    build({1});
    // The controller is activated directly because startLevel() would store a level number.
    ctl->gameObject().setActive(true);  // fresh store: no "CurrentLevel"
    frame();
    ctl->cutsceneskip();
    ctl->Continue();
    EXPECT_TRUE(ctl->Levels[0]->activeSelf());
    NewGameController::Kill = 1;
    frame();
    EXPECT_EQ(world.store().getInt("Level1", 0), 1);
    EXPECT_EQ(world.store().getInt("Stars1", 0), 3);
    // The absent number must not be recorded as level 0; the result goes under level 1, the level
    // really played.
    EXPECT_FALSE(world.store().hasKey("Stars0"));
    EXPECT_FALSE(world.store().hasKey("Level0"));
}

TEST_F(GameplayTest, LevelIsNotWonOnTheCountOfTheLevelBefore) {
    build({4});
    // If this stale 0 were compared with the 0 kills at the start, the level would be won at once.
    // The level's own count of 4 has to arrive first.
    Level_Handler::enemies_count = 0;  // as left by the previous level or a fresh run
    startLevel(1);
    EXPECT_FALSE(check());
    EXPECT_EQ(NewGameController::LevelEnemies, 4);
    EXPECT_EQ(world.store().getInt("Level1", 0), 0);
}

TEST_F(GameplayTest, KillCountJumpingPastTheEnemyCountStillWins) {
    build({3});
    play(1);
    NewGameController::Kill = 2;
    frame();
    EXPECT_FALSE(check());
    NewGameController::Kill = 4;  // two kills between two frame checks
    frame();
    // The count never equals 3, so the win needs "at least", not "equal". All four kills are paid:
    // 4 * 100 = 400.
    EXPECT_TRUE(check());
    EXPECT_EQ(score(), 400);
}

TEST_F(GameplayTest, WinWhileDrivingUsesTheRobotsHealthAndFreezesTheCar) {
    build({1});
    play(1);
    GameObject& car = *ctl->Cars[0];
    car.setActive(true);
    // The two health values lead to different results: 20 would give one star, the hero's 90 gives
    // three.
    health(car).setHealth(20);
    health(heroObj()).setHealth(90);
    SpidoEnvironmentCars::vehicleNumber = 1;
    ctl->car_canvases[0]->setActive(true);
    NewGameController::Kill = 1;
    frame();
    EXPECT_EQ(world.store().getInt("Stars1", 0), 3);
    EXPECT_FALSE(ctl->car_canvases[0]->activeSelf());
    Rigidbody& body = *car.getComponent<Rigidbody>();
    // The body must be held on every axis, for movement and for turning, or the car could drift on
    // behind the win.
    EXPECT_TRUE(body.freezePositionX && body.freezePositionY && body.freezePositionZ);
    EXPECT_TRUE(body.freezeRotationX && body.freezeRotationY && body.freezeRotationZ);
}

TEST_F(GameplayTest, CoinsSaturateAtTheTopOfTheRange) {
    build({2});
    // Two kills add 200, which would pass the limit by 150, so the balance has to stop at kMax
    // instead of wrapping to a negative number.
    world.store().setInt("Score", kMax - 50);
    play(1);
    NewGameController::Kill = 2;
    frame();
    EXPECT_EQ(score(), kMax);
}

// ---- death, revive offer, revive, failure ----

TEST_F(GameplayTest, DeathOfAFormNotInUseKillsTheHero) {
    build({3});
    play(1);
    health(*ctl->BatYellow).setHealth(0);  // left behind, destroyed
    frame();
    EXPECT_EQ(health(heroObj()).currentHealth, 0);
    EXPECT_TRUE(check());
    EXPECT_TRUE(ctl->Restore_Panel->activeSelf());
    // Time is slowed a thousandfold and not stopped, so scaled clocks still creep forward behind
    // the panel.
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.001);
    EXPECT_EQ(playerUi->sortingOrder, 0);  // on foot: the controls stay in front
}

TEST_F(GameplayTest, DeathInTheCarBringsTheRobotUiToTheFront) {
    build({3});
    play(1);
    // The car number has to be set before the death, as it decides which UI order is used.
    SpidoEnvironmentCars::vehicleNumber = 1;
    health(*ctl->Cars[0]).setHealth(0);
    frame();
    EXPECT_EQ(playerUi->sortingOrder, 1);
    ctl->REALRestoreVideo();
    EXPECT_EQ(playerUi->sortingOrder, 0);
    EXPECT_TRUE(ctl->car_canvases[0]->activeSelf());
}

TEST_F(GameplayTest, AfterDeathKillsCountButOnlyARevivedHeroCanWin) {
    build({3});
    play(1);
    health(heroObj()).setHealth(0);
    frame();
    NewGameController::Kill = 3;
    // The kill count is reached while the hero is dead, and several frames pass without a win.
    frame(3);
    EXPECT_EQ(world.store().getInt("Level1", 0), 0);
    // Reviving takes two steps: this one sets the reward tag and asks for the video, and
    // REALRestoreVideo() gives the health back.
    ctl->RestoreVideo();
    EXPECT_DOUBLE_EQ(world.timeScale(), 1);
    EXPECT_EQ(rc::RewardedVideo::Reward_Check, "Revive_Player");
    EXPECT_EQ(ads.rewarded, 1);
    EXPECT_TRUE(ctl->Restore_Panel->activeSelf());  // the video is not watched yet
    ctl->REALRestoreVideo();
    EXPECT_FALSE(ctl->Restore_Panel->activeSelf());
    EXPECT_EQ(health(heroObj()).currentHealth, 80);
    // The kills made during the death still count, so the first frame after the revival wins. The
    // restored 80 is just enough for three stars.
    frame();
    EXPECT_EQ(world.store().getInt("Level1", 0), 1);
    EXPECT_EQ(world.store().getInt("Stars1", 0), 3);
}

TEST_F(GameplayTest, ReviveRestoresOnlyTheFormsAtZeroOrLess) {
    build({3});
    play(1);
    health(*ctl->BatRed).setHealth(0);
    // A damaged form that is still alive serves as the contrast: 37 must neither be raised to 80
    // nor get its canvas shown.
    health(*ctl->FlyCar).setHealth(37);
    frame();
    // Without a registered death the revival below would prove nothing, so the test ends here if
    // it fails.
    ASSERT_TRUE(check());
    ctl->REALRestoreVideo();
    EXPECT_EQ(health(*ctl->BatRed).currentHealth, 80);
    EXPECT_TRUE(ctl->BatRedCanvas->activeSelf());
    EXPECT_EQ(health(*ctl->FlyCar).currentHealth, 37);
    EXPECT_FALSE(ctl->FlyCarCanvas->activeSelf());
    EXPECT_EQ(health(*ctl->BatYellow).currentHealth, 100);
    // The hero was never hit directly; the bat's death took its health to 0, so it is revived as
    // well.
    EXPECT_EQ(health(heroObj()).currentHealth, 80);
    EXPECT_FALSE(check());
    frame();
    EXPECT_FALSE(ctl->Restore_Panel->activeSelf());  // no second offer: nothing is dead now
}

TEST_F(GameplayTest, GivingUpFailsTheLevelAndStillPaysForItsKills) {
    build({5});
    world.store().setInt("Score", 10);
    play(1);
    // Taken before the failure, as giving up moves the hero exactly 1000 units away.
    const Vec3 at = heroObj().transform().position();
    NewGameController::Kill = 3;
    health(heroObj()).setHealth(0);
    frame();
    ctl->SkipRespawnFunc();
    EXPECT_DOUBLE_EQ(world.timeScale(), 1);
    EXPECT_TRUE(ctl->Sound_Loose->isPlaying());
    EXPECT_TRUE(ctl->Failed_Panel->activeSelf());
    EXPECT_FALSE(ctl->Restore_Panel->activeSelf());
    EXPECT_FALSE(ctl->Levels[0]->activeSelf());
    EXPECT_FALSE(heroObj().activeSelf());
    EXPECT_FLOAT_EQ(glm::distance(heroObj().transform().position(), at), 1000.f);
    // 10 stored coins plus 3 * 100 for the kills; only the level itself goes unrecorded.
    EXPECT_EQ(score(), 310);
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(ads.bigBannerShown, 1);
    EXPECT_EQ(world.store().getInt("Level1", 0), 0);
}

// ---- double coins ----

TEST_F(GameplayTest, DoubleCoinsDoublesTheWholeBalanceAndSaturates) {
    build();
    startLevel(1);
    struct Case {
        int32_t before, after;
    };
    // kMax / 2 + 1 is the smallest balance whose double no longer fits: 1073741824 * 2 is one
    // above the limit.
    for (Case k : {Case{0, 0}, Case{350, 700}, Case{kMax / 2 + 1, kMax}, Case{kMax, kMax}}) {
        SCOPED_TRACE(k.before);
        world.store().setInt("Score", k.before);
        // The call hides the button, so each pass has to show it again for the check to mean
        // something.
        ctl->Double_coin_btn->setActive(true);
        ctl->RealWatchVideo();
        EXPECT_EQ(score(), k.after);
        EXPECT_FALSE(ctl->Double_coin_btn->activeSelf());
    }
}

TEST_F(GameplayTest, VideoButtonsSetOrKeepTheRewardTag) {
    build();
    startLevel(1);
    ctl->WatchVideo();
    EXPECT_EQ(rc::RewardedVideo::Reward_Check, "Double_The_Coins");
    // A tag of another kind is planted first, which would expose the second button if it wrote its
    // own.
    rc::RewardedVideo::Reward_Check = "Normal";
    ctl->WatchVideoAd();
    EXPECT_EQ(rc::RewardedVideo::Reward_Check, "Normal");
    EXPECT_EQ(ads.rewarded, 2);
}

// ---- leaving the level ----

TEST_F(GameplayTest, LevelSelectionKeepsTheModeAndClearsTheKills) {
    struct Case {
        int32_t selection, kelvo;
    };
    build();
    // Selections 1 and 2 are carried over as they are; 3 and 0 leave the value at 0.
    for (Case k : {Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{0, 0}}) {
        SCOPED_TRACE(k.selection);
        world.store().setInt("LevelKelvo", 0);
        world.store().setInt("LevelSelection", k.selection);
        NewGameController::Kill = 4;
        ctl->Goto_Level_Selection();
        EXPECT_EQ(world.store().getInt("LevelKelvo", -1), k.kelvo);
        EXPECT_EQ(NewGameController::Kill, 0);
        EXPECT_TRUE(world.scenes().loadPending());
    }
}

TEST_F(GameplayTest, RateAndMoreGamesOpenTheirConfiguredLinks) {
    build();
    startLevel(1);
    ctl->MoreGames();
    EXPECT_EQ(world.app().lastOpened(), "https://play.example/dev");
    ctl->Rate_now();
    EXPECT_EQ(world.app().lastOpened(), "market://details?id=robotcity");
    EXPECT_EQ(world.store().getInt("rated", 0), 1);
}

TEST_F(GameplayTest, SkyCyclesThroughMorningAfternoonAndNight) {
    build();
    // Three separate objects, because the loop compares references and not material contents.
    ctl->sbhaview = std::make_shared<Material>();
    ctl->dopharview = std::make_shared<Material>();
    ctl->raatview = std::make_shared<Material>();
    startLevel(1);
    // The fourth entry repeats the first to show that the cycle wraps round. Every change also
    // brings one interstitial, hence 4 below.
    for (const MaterialRef& expected : {ctl->sbhaview, ctl->dopharview, ctl->raatview, ctl->sbhaview}) {
        ctl->SkyboxChange();
        EXPECT_EQ(world.sky, expected);
    }
    EXPECT_EQ(ads.interstitials, 4);
}

TEST_F(GameplayTest, RestartClearsTheFormNumbers) {
    build();
    startLevel(1);
    Flying_Chair_Button::VehNum = 6;
    // The scale that a pause leaves behind; restarting has to put it back to 1 before the new
    // scene runs.
    world.setTimeScale(0.0001);
    ctl->Restart();
    EXPECT_FALSE(ridingFlyChair());
    EXPECT_DOUBLE_EQ(world.timeScale(), 1);
    EXPECT_TRUE(world.scenes().loadPending());
}

// ---- a missing scene object stops the operation there ----

TEST_F(GameplayTest, MissingAdObjectStopsPauseBeforeTheTimeScale) {
    build();
    startLevel(1);
    world.destroy(*world.find("BigBannerAd"));
    // Lets the destruction take effect, so that Pause() no longer finds the object.
    frame();
    ctl->Pause();
    // Pause() stops at the missing object, ahead of both the panel and the slowing of time, so the
    // game goes on at normal speed.
    EXPECT_FALSE(ctl->Pause_Panel->activeSelf());
    EXPECT_DOUBLE_EQ(world.timeScale(), 1);
}

// ---- health bar and riding canvases ----

TEST_F(GameplayTest, HealthBarFollowsTheFormInUse) {
    build();
    play(1);
    health(heroObj()).setHealth(60);
    frame();
    // The bar shows health as a share of 100: 60 gives 0.6. On the bat it switches to 25, although
    // the hero still has 60.
    EXPECT_FLOAT_EQ(ctl->Health_Bar_Front->fillAmount, 0.6f);
    Flying_Bat_Button::VehNum = 2;  // riding leaves the car number at 0
    health(*ctl->BatRed).setHealth(25);
    frame();
    EXPECT_FLOAT_EQ(ctl->Health_Bar_Front->fillAmount, 0.25f);
}

TEST_F(GameplayTest, ResumingOnTheRedBatShowsRobotControlsAndBothBatCanvases) {
    build();
    play(1);
    Flying_Bat_Button::VehNum = 2;
    ctl->Pause();
    // Pausing hides the riding canvas, so its return below is the work of Resume().
    EXPECT_FALSE(ctl->BatRedCanvas->activeSelf());
    ctl->Resume();
    EXPECT_TRUE(ctl->MobileControls->activeSelf());
    EXPECT_TRUE(ctl->BatRedCanvas->activeSelf());
    EXPECT_TRUE(ctl->FlyChairCanvas->activeSelf());
}

}  // namespace
}  // namespace rc::test
