/*
 * Checks how a level starts, from the stored indices through the cut-scene to the moment the
 * player gets control. Tests set the static mode and left-over values first, build the scene, then
 * start a level with its number and character. Waiting moves the cut-scene along, and
 * cutsceneskip() followed by Continue() leads into play, where clocks, controls and hero colliders
 * are checked.
 */
#include <cstdlib>
#include <limits>

#include "engine/services/log.h"
#include "flow/new_game_controller.h"
#include "tests/common/case_names.h"
#include "tests/flow/gameplay_fixture.h"

namespace rc::test {
namespace {

// ---- level start and cut-scene ----

TEST_F(GameplayTest, LevelStartShowsOnlyTheStoredLevelAndCharacter) {
    // Two levels with different enemy counts, so the 5 expected below can only come from the
    // second.
    build({3, 5});
    NewGameController::Kill = 7;  // left over from an earlier level
    // Form numbers left from earlier play. The start has to clear them, or the hero would count as
    // driving or riding.
    SpidoEnvironmentCars::vehicleNumber = 1;
    Flying_Bat_Button::VehNum = 2;
    world.store().setInt("Score", 420);
    startLevel(2, 1);

    // Level numbers start at 1 and the arrays at 0, so level 2 is index 1. The character number is
    // used as an index directly.
    EXPECT_TRUE(ctl->Levels[1]->activeSelf());
    EXPECT_FALSE(ctl->Levels[0]->activeSelf());
    EXPECT_TRUE(ctl->cutscenes[1]->activeSelf());
    EXPECT_TRUE(ctl->PlayerFromIAP[1]->activeSelf());
    EXPECT_FALSE(ctl->PlayerFromIAP[0]->activeSelf());
    EXPECT_EQ(ctl->Active_Player, ctl->PlayerFromIAP[1]);
    EXPECT_TRUE(ctl->Player_Profile[1]->activeSelf());
    EXPECT_EQ(NewGameController::Kill, 0);
    EXPECT_TRUE(onFoot());
    EXPECT_FALSE(ridingRedBat());
    EXPECT_EQ(ctl->DisplayScore->text, "420");
    EXPECT_FALSE(ctl->MobileControls->activeSelf());
    EXPECT_FALSE(joystick[0]->enabled());
    // The level's set-up placed the hero and its count reached the controller.
    EXPECT_EQ(NewGameController::LevelEnemies, 5);
    EXPECT_EQ(ctl->TotalEnemiesInLevel->text, "5");
    frame();  // the level's own start comes a frame after it was shown
    EXPECT_FLOAT_EQ(heroObj().transform().position().x, 10.f);
    EXPECT_FALSE(ctl->Success_Panel->activeSelf());
}

struct IndexCase {
    // A null warning marks a case where the level starts in spite of the bad index.
    int32_t level, character, car;
    const char* warning;
};
// Widening to 64 bits comes before std::abs because the smallest 32-bit integer has no positive
// counterpart in 32 bits.
void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << "level " << (c.level < 0 ? "minus " : "") << std::abs(int64_t{c.level}) << " character "
        << (c.character < 0 ? "minus " : "") << std::abs(int64_t{c.character}) << " car "
        << (c.car < 0 ? "minus " : "") << std::abs(int64_t{c.car});
}

class StoredIndexTest : public GameplayTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(StoredIndexTest, IndicesOutOfRangeStartNothingAndSaySo) {
    const IndexCase k = GetParam();
    build();
    // Stored ahead of startLevel(), since the start is what reads the indices.
    world.store().setInt("CurrentCarInPlay", k.car);
    startLevel(k.level, k.character);
    frame(2);
    // A bad level or character stops the start with a warning. A bad car index only leaves the car
    // reference empty, and the level carries on.
    if (k.warning) {
        EXPECT_TRUE(world.log().contains(k.warning));
        EXPECT_FALSE(ctl->CutsceneCamera->activeSelf());
        // Nothing is won in a level that never started, though no enemy count came.
        EXPECT_FALSE(NewGameController::MissionComplete);
        EXPECT_EQ(NewGameController::starsNumber, 0);
    } else {
        EXPECT_FALSE(ctl->car);  // there is no car under that index
        EXPECT_FALSE(check());
    }
}

// The cases sit just outside the valid ranges: level 0 and 41, character -1 and 5. The smallest
// integer checks that working out an index from it does no harm.
INSTANTIATE_TEST_SUITE_P(Table, StoredIndexTest,
                         ::testing::Values(IndexCase{0, 0, 0, "no level 0"}, IndexCase{41, 0, 0, "no level 41"},
                                           IndexCase{std::numeric_limits<int32_t>::min(), 0, 0,
                                                     "no level -2147483648"},
                                           IndexCase{1, 5, 0, "no character 5"},
                                           IndexCase{1, -1, 0, "no character -1"}, IndexCase{1, 0, 9, nullptr},
                                           IndexCase{1, 0, -3, nullptr}),
                         caseName<IndexCase>);

TEST_F(GameplayTest, CutsceneTimelineShowsSkipAtSixAndInstructionsAtTwenty) {
    build();
    startLevel(1);
    // The waits add up to 5.9, 6.1, 19.9 and 20.1 s, a tenth of a second on either side of each
    // mark.
    waitReal(5.9);
    EXPECT_FALSE(ctl->cutsceneBtn->activeSelf());
    waitReal(0.2);
    EXPECT_TRUE(ctl->cutsceneBtn->activeSelf());
    waitReal(13.8);
    EXPECT_FALSE(ctl->Instruction_Panel->activeSelf());
    waitReal(0.2);
    EXPECT_TRUE(ctl->Instruction_Panel->activeSelf());
    EXPECT_FALSE(ctl->cutsceneBtn->activeSelf());
    // The end of the cut-scene hands the view over: the environment camera goes on, the cut-scene
    // and its camera go off.
    EXPECT_TRUE(ctl->Env_Camera->activeSelf());
    EXPECT_FALSE(ctl->CutsceneCamera->activeSelf());
    EXPECT_FALSE(ctl->cutscenes[0]->activeSelf());
}

TEST_F(GameplayTest, SkippingEndsTheCutsceneAndNothingMoreHappensAtTwenty) {
    build();
    startLevel(1);
    // Past the 6 s mark, when the skip button is on offer.
    waitReal(7);
    ctl->cutsceneskip();
    EXPECT_TRUE(ctl->Instruction_Panel->activeSelf());
    EXPECT_FALSE(ctl->cutscenes[0]->activeSelf());
    ctl->Continue();  // the player is in play before the 20 s mark
    // 7 + 15 = 22 s, so the 20 s mark passes during play. The panel closed by Continue() must not
    // come back.
    waitReal(15);
    EXPECT_FALSE(ctl->Instruction_Panel->activeSelf());
}

TEST_F(GameplayTest, PausingStretchesTheTimelineUntilResumed) {
    build();
    startLevel(1);
    waitReal(2);
    ctl->Pause();
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.0001);
    EXPECT_TRUE(ctl->Pause_Panel->activeSelf());
    EXPECT_EQ(ads.bigBannerShown, 1);
    // At a scale of 0.0001 these 60 real seconds are only 0.006 s of game time, so neither mark is
    // reached.
    waitReal(60);
    EXPECT_FALSE(ctl->Instruction_Panel->activeSelf());
    EXPECT_FALSE(ctl->cutsceneBtn->activeSelf());
    ctl->Resume();
    EXPECT_DOUBLE_EQ(world.timeScale(), 1);
    EXPECT_EQ(ads.interstitials, 1);
    // The timeline goes on from about 2 s: 2 + 17.9 is just short of 20, and the next 0.2 s passes
    // it.
    waitReal(17.9);
    EXPECT_FALSE(ctl->Instruction_Panel->activeSelf());
    waitReal(0.2);
    EXPECT_TRUE(ctl->Instruction_Panel->activeSelf());
}

// ---- Continue: clocks and controls ----

struct ClockCase {
    // The two flags say which clock should run in this level; with both false neither may appear.
    int32_t level;
    bool bonus, bomb;
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << "level " << c.level << (c.bonus ? " bonus" : "") << (c.bomb ? " bomb" : "") << (c.bonus || c.bomb ? "" : " none");
}

class ClockTest : public GameplayTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, ClocksStartOnlyOnContinueAndOnlyInTheirLevels) {
    const ClockCase k = GetParam();
    build();
    startLevel(k.level);
    ctl->cutsceneskip();
    // Skipping the cut-scene is not enough to start a clock; a frame passes and both must still be
    // off.
    frame();
    EXPECT_FALSE(ctl->BonusTimer->activeSelf());
    EXPECT_FALSE(ctl->BombTimer->activeSelf());
    ctl->Continue();
    EXPECT_EQ(ctl->BonusTimer->activeSelf(), k.bonus);
    EXPECT_EQ(ctl->BombTimer->activeSelf(), k.bomb);
    EXPECT_TRUE(ctl->MobileControls->activeSelf());
    EXPECT_TRUE(ctl->Pausebtn->activeSelf());
    EXPECT_TRUE(joystick[1]->enabled());
    // Continue() also takes the banner away, exactly once.
    EXPECT_EQ(ads.bigBannerHidden, 1);
}

// Four levels for each clock, then three with none; 40 is the highest level number tried.
INSTANTIATE_TEST_SUITE_P(Levels, ClockTest,
                         ::testing::Values(ClockCase{4, true, false}, ClockCase{31, true, false},
                                           ClockCase{11, true, false}, ClockCase{25, true, false},
                                           ClockCase{2, false, true}, ClockCase{14, false, true},
                                           ClockCase{24, false, true}, ClockCase{33, false, true},
                                           ClockCase{1, false, false}, ClockCase{3, false, false},
                                           ClockCase{40, false, false}),
                         caseName<ClockCase>);

TEST_F(GameplayTest, BonusLevelsSwitchOffTheHeroCollidersOnThePaths) {
    build();
    // Level 4 is one of the bonus levels in the table above.
    play(4);
    GameObject& h = heroObj();
    // Some colliders are looked up by child index and others by name path, so both the order and
    // the names in the hero's hierarchy matter here.
    EXPECT_FALSE(h.child(1)->getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(h.findChild("Rig/LegL")->getComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(h.findChild("Rig/Spine/Chest/Neck/Head/Skull")->getComponent<SphereCollider>()->enabled());
    EXPECT_FALSE(h.findChild("Rig/Spine/Chest/Neck/ArmR/ElbowR/HandR")->getComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(h.child(4)->getComponent<SphereCollider>()->enabled());
    // The capsule on the hero itself stays on and upright; otherwise the hero would lose its main
    // body along with the limbs.
    EXPECT_TRUE(h.getComponent<CapsuleCollider>()->enabled());
    EXPECT_EQ(h.getComponent<CapsuleCollider>()->direction, 1);
}

TEST_F(GameplayTest, LevelElevenLaysTheHeroCapsuleAlongZ) {
    build();
    play(11);
    GameObject& h = heroObj();
    EXPECT_EQ(h.getComponent<CapsuleCollider>()->direction, 2);
    // Unlike in level 4, the leg collider stays on here while the hand is switched off, so the two
    // levels use different sets.
    EXPECT_TRUE(h.findChild("Rig/LegL")->getComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(h.findChild("Rig/Spine/Chest/Neck/ArmL/ElbowL/HandL")->getComponent<CapsuleCollider>()->enabled());
}

TEST_F(GameplayTest, ModeTwoPlaysWithTheFireButton) {
    // The mode is static and has to be set before the scene is built and started.
    LevelManager::levelMode = 2;
    build();
    play(21);
    EXPECT_TRUE(ctl->player_fire_btn->activeSelf());
    EXPECT_FALSE(ctl->player_punch_btn->activeSelf());
}

// ---- the REC notice ----

struct RecCase {
    int32_t mode, character, level;
    // The third state needs a value of its own, because "not touched" cannot be told from "hidden"
    // with a bool.
    int shown;  // 1 shown, 0 hidden, -1 left as it was
};
void PrintTo(const RecCase& c, std::ostream* os) {
    *os << "mode " << c.mode << " character " << c.character << " level " << c.level << " "
        << (c.shown > 0 ? "shown" : c.shown == 0 ? "hidden" : "untouched");
}

class RecTextTest : public GameplayTest, public ::testing::WithParamInterface<RecCase> {};

TEST_P(RecTextTest, NoticeFollowsModeCharacterAndLevel) {
    const RecCase k = GetParam();
    LevelManager::levelMode = k.mode;
    build();
    // Start from the opposite of the expected state, so "unchanged" and a write differ.
    const bool before = k.shown != 1;
    // Set after build() and before the start, so that only the start can change it.
    ctl->REC_Text->setActive(before);
    startLevel(k.level, k.character);
    EXPECT_EQ(ctl->REC_Text->activeSelf(), k.shown < 0 ? before : k.shown == 1);
}

// In mode 1 the notice begins at level 5, 10 or 15 for characters 0, 1 and 2, and for character 0
// it ends after 20. In mode 2 it begins at 25 for character 0 and at 35 for character 2, and for
// character 0 it ends after 39. Character 3 is left alone in mode 1 but hidden in mode 2, and mode
// 3 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RecTextTest,
    ::testing::Values(RecCase{1, 0, 4, 0}, RecCase{1, 0, 5, 1}, RecCase{1, 0, 20, 1}, RecCase{1, 0, 21, 0},
                      RecCase{1, 1, 9, 0}, RecCase{1, 1, 10, 1}, RecCase{1, 2, 14, 0}, RecCase{1, 2, 15, 1},
                      RecCase{1, 3, 15, -1}, RecCase{2, 0, 24, 0}, RecCase{2, 0, 25, 1}, RecCase{2, 0, 39, 1},
                      RecCase{2, 0, 40, 0}, RecCase{2, 1, 30, 1}, RecCase{2, 2, 34, 0}, RecCase{2, 2, 35, 1},
                      RecCase{2, 3, 30, 0}, RecCase{2, 4, 30, -1}, RecCase{3, 0, 10, -1}),
    caseName<RecCase>);

}  // namespace
}  // namespace rc::test
