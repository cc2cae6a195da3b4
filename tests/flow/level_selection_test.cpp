// Level selection: the chooser, the unlock pass over the stored flags, stars,
// locked icons, the reopen request of a play scene, and the progress operations.
#include <climits>
#include <set>

#include "common/stored_keys.h"
#include "engine/media/animator.h"
#include "engine/ui/image.h"
#include "flow/level_manager.h"
#include "flow/level_manager_functions.h"
#include "tests/common/case_names.h"
#include "tests/flow/flow_fakes.h"

namespace rc::test::flow {
namespace {

class LevelSelectionTest : public FlowTest {
protected:
    // Builds the screen: 80 icons (child 1 the lock), three stars each, the chooser.
    // The manager starts on the first frame().
    LevelManager& build(int icons = 80) {
        addAdObjects();
        GameObject& grid = world.createObject("Grid");
        chooser = &world.createObject("Chooser");
        GameObject& o = world.createObject("LevelManager");
        lm = &o.addComponent<LevelManager>();
        lm->SceneToNavigate = "CharacterSelection";
        lm->Blink_LM = blink;
        for (int i = 0; i < icons; ++i) {
            GameObject& icon = world.createObject("Icon" + std::to_string(i + 1), &grid);
            icon.addComponent<Image>();
            icon.addComponent<Animator>().setEnabled(false);
            // Number goes first so that Lock becomes child 1, the position the manager and open()
            // use.
            world.createObject("Number", &icon);
            world.createObject("Lock", &icon);
            lm->MadIcons.push_back(&icon);
            // Pointers to the manager's own lists, so that star k + 1 is appended to the right
            // member and not to a copy.
            std::vector<Ref<GameObject>>* rows[] = {&lm->Stars1, &lm->Stars2, &lm->Stars3};
            for (int k = 0; k < 3; ++k) {
                GameObject& star = world.createObject("Star" + std::to_string(k + 1), &icon);
                star.setActive(false);
                rows[k]->push_back(&star);
            }
        }
        lm->level_selection_scrn = chooser;
        return *lm;
    }
    // Levels count from 1 and list entries from 0. The level must have an icon, as there is no
    // range check.
    GameObject& icon(int level) { return *lm->MadIcons[static_cast<size_t>(level - 1)]; }
    // A level is open when its lock is hidden.
    bool open(int level) { return !icon(level).child(1)->activeSelf(); }
    // Blinking takes both signs: the animator running and the image using the very material given
    // to the manager.
    bool blinking(int level) {
        return icon(level).getComponent<Animator>()->enabled() && icon(level).getComponent<Image>()->material == blink;
    }
    // Mode m covers levels 20 * (m - 1) + 1 to 20 * m, so mode 2 gives 21 to 40. Needs all 80
    // icons for mode 4.
    std::set<int> openLevels(int mode) {
        std::set<int> out;
        for (int n = 20 * (mode - 1) + 1; n <= 20 * mode; ++n)
            if (open(n)) out.insert(n);
        return out;
    }
    // Counts the visible stars without regard to which of the three they are.
    int shownStars(int level) {
        int n = 0;
        for (auto* row : {&lm->Stars1, &lm->Stars2, &lm->Stars3})
            n += (*row)[static_cast<size_t>(level - 1)]->activeSelf() ? 1 : 0;
        return n;
    }

    MaterialRef blink = std::make_shared<Material>();
    GameObject* chooser = nullptr;
    LevelManager* lm = nullptr;
};

// Goes through all four modes with nothing completed. In each, only the first of its 20 levels is
// open: 1, 21, 41 and 61.
TEST_F(LevelSelectionTest, FreshInstallShowsChooserAndOpensOnlyTheFirstLevelOfEachMode) {
    build();
    frame();
    EXPECT_TRUE(chooser->activeSelf());
    EXPECT_EQ(lm->totalNumberOfLevels(), 80);
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        const int first = 20 * (mode - 1) + 1;
        lm->level_selection(mode);
        EXPECT_FALSE(chooser->activeSelf());
        EXPECT_EQ(LevelManager::levelMode, mode);
        EXPECT_EQ(store().getInt("LevelSelection"), mode);
        EXPECT_EQ(openLevels(mode), std::set<int>{first});
        EXPECT_TRUE(blinking(first));
        // Checks all 80 icons, so those of the mode opened in the previous round must have been
        // hidden again.
        for (int n = 1; n <= 80; ++n) EXPECT_EQ(icon(n).activeSelf(), n >= first && n < first + 20) << n;
        for (int n = first; n < first + 20; ++n) EXPECT_EQ(shownStars(n), 0);
        lm->Back();
        EXPECT_TRUE(chooser->activeSelf());
    }
    // One interstitial for each round of opening a mode and going back.
    EXPECT_EQ(ads.interstitials, 4);
}

// One row of stored flags with the result expected in the chosen mode.
struct UnlockCase {
    const char* name;
    std::vector<int> flagged;
    int mode;
    std::set<int> open;
    int blinks;  // level blinking, 0 for none
};
// Lets GoogleTest print the case name in failure messages in place of the raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

// Adds the case parameter to the level selection fixture, so its helpers work unchanged.
class UnlockTest : public LevelSelectionTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, OpensFlaggedLevelsAndTheOneAfterTheHighest) {
    const UnlockCase& c = GetParam();
    for (int n : c.flagged) store().setInt(keys::LevelOpen.name(n), 1);
    // Stored in every case, so a check for "not zero" would open level 5 and fail.
    store().setInt(keys::LevelOpen.name(5), 2);  // only 1 counts as completed
    build();
    frame();
    lm->level_selection(c.mode);
    EXPECT_EQ(openLevels(c.mode), c.open);
    for (int n = 20 * (c.mode - 1) + 1; n <= 20 * c.mode; ++n) EXPECT_EQ(blinking(n), n == c.blinks) << n;
}

// The rule is flagged levels plus the one after the highest flag, with gaps left locked: {22, 27}
// opens 22, 27 and 28. After level 20 the next would be 21, which belongs to mode 2, so nothing
// more opens or blinks; after 80 there is no next level. A mode without flags of its own opens its
// first level.
INSTANTIATE_TEST_SUITE_P(
    Flags, UnlockTest,
    ::testing::Values(UnlockCase{"gap", {3}, 1, {3, 4}, 4}, UnlockCase{"contiguous", {1, 2, 3}, 1, {1, 2, 3, 4}, 4},
                      UnlockCase{"scattered", {22, 27}, 2, {22, 27, 28}, 28},
                      UnlockCase{"modeLastDone", {19, 20}, 1, {19, 20}, 0},
                      UnlockCase{"stuntLastDone", {80}, 4, {80}, 0},
                      UnlockCase{"otherModeIgnored", {3}, 2, {21}, 21}),
    caseName<UnlockCase>);

// LevelChecker() runs a second time on the same icons, so it must also undo the blinking it
// started earlier.
TEST_F(LevelSelectionTest, TheLastCompletedLevelStopsBlinking) {
    build();
    frame();
    lm->level_selection(1);
    EXPECT_TRUE(blinking(1));
    store().setInt(keys::LevelOpen.name(1), 1);  // won in the meantime
    lm->LevelChecker();
    EXPECT_FALSE(icon(1).getComponent<Animator>()->enabled());
    EXPECT_TRUE(blinking(2));
}

TEST_F(LevelSelectionTest, StarsShowTheStoredCount) {
    // Only 1, 2 and 3 show stars. Other values show none and are not clamped, so a stored 4 gives
    // 0 stars and not 3. The cases go to levels 1 to 7 in order.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {INT_MAX, 0}};
    int level = 1;
    for (auto [stored, shown] : cases) store().setInt(keys::LevelStars.name(level++), stored);
    build();
    frame();
    level = 1;
    for (auto [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(shownStars(level++), shown);
    }
}

// Level 3 has stored stars but no icon, and the second star list is empty, so each list has to be
// checked against its own length.
TEST_F(LevelSelectionTest, StarsAndLocksBeyondShortListsAreSkipped) {
    store().setInt(keys::LevelStars.name(3), 3);
    build(2);  // fewer icons than levels
    lm->Stars2.clear();
    frame();
    lm->level_selection(1);
    EXPECT_EQ(lm->totalNumberOfLevels(), 2);
    EXPECT_TRUE(open(1));
    // Level 3 does not exist in this list, so the click must not start a load.
    lm->MadClick(3);
    EXPECT_EQ(loadedScene(), "");
}

TEST_F(LevelSelectionTest, OnlyAnOpenIconChoosesItsLevel) {
    build();
    frame();
    lm->level_selection(1);
    // Levels 2 and 20 are locked, 0 and 81 lie just outside the list, and the two extremes would
    // overflow in careless index arithmetic.
    for (int level : {2, 20, 0, 81, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        lm->MadClick(level);
        // The level must not be stored for a refused click, as the next scene would otherwise
        // start it.
        EXPECT_FALSE(store().hasKey("CurrentLevel"));
        EXPECT_FALSE(world.scenes().loadPending());
    }
    lm->MadClick(1);
    EXPECT_EQ(store().getInt("CurrentLevel"), 1);
    EXPECT_EQ(loadedScene(), "CharacterSelection");
}

// The request counts when LevelKelvo equals the last opened mode. The manager then skips the
// chooser and opens that mode directly.
TEST_F(LevelSelectionTest, APlaySceneRequestReopensItsModeOnceWithOneInterstitial) {
    store().setInt("LevelSelection", 2);
    store().setInt("LevelKelvo", 2);
    build();
    frame();
    EXPECT_FALSE(chooser->activeSelf());
    EXPECT_EQ(LevelManager::levelMode, 2);
    EXPECT_EQ(openLevels(2), std::set<int>{21});
    // The default of -1 tells a request that was reset to 0 from a key that was removed.
    EXPECT_EQ(store().getInt("LevelKelvo", -1), 0);
    // More frames follow to show that the request is used up and brings no second interstitial.
    frame(5);
    EXPECT_EQ(ads.interstitials, 1);
}

// The stored request stays at 2, which shows that it was left alone and not consumed.
TEST_F(LevelSelectionTest, ARequestForAnotherModeThanTheLastOpenedIsIgnored) {
    store().setInt("LevelSelection", 1);
    store().setInt("LevelKelvo", 2);
    build();
    frame(3);
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_EQ(store().getInt("LevelKelvo"), 2);
}

TEST_F(LevelSelectionTest, NavigationButtons) {
    build();
    frame();
    lm->WeakNextScene();
    EXPECT_EQ(loadedScene(), "CharacterSelection");
    // The first button has already led to another scene, so the second one gets a newly built
    // screen.
    build();
    frame();
    lm->Back_levelMode();
    EXPECT_EQ(loadedScene(), "LoadingMainMenu");
}

// Reset gives each level of mode 2 the completed flag and at least one star. Level 25 keeps its
// three, and the neighbours 20 and 41 must not be touched.
TEST_F(LevelSelectionTest, ResetUnlocksTheOpenModeAndKeepsEarnedStars) {
    build();
    frame();
    lm->level_selection(2);
    store().setInt(keys::LevelStars.name(25), 3);
    lm->Reset();
    for (int n = 21; n <= 40; ++n) {
        EXPECT_EQ(store().getInt(keys::LevelOpen.name(n)), 1) << n;
        EXPECT_EQ(store().getInt(keys::LevelStars.name(n)), n == 25 ? 3 : 1) << n;
    }
    EXPECT_FALSE(store().hasKey(keys::LevelOpen.name(20)));
    EXPECT_FALSE(store().hasKey(keys::LevelOpen.name(41)));
    EXPECT_EQ(loadedScene(), "LoadingLevelManager");
}

// Mode 4 would run from 61 to 80, but with 70 icons the flags must end at 70.
TEST_F(LevelSelectionTest, ResetOfTheStuntModeStopsAtTheLastIcon) {
    build(70);
    frame();
    lm->level_selection(4);
    lm->Reset();
    EXPECT_EQ(store().getInt(keys::LevelOpen.name(61)), 1);
    EXPECT_EQ(store().getInt(keys::LevelOpen.name(70)), 1);
    EXPECT_FALSE(store().hasKey(keys::LevelOpen.name(71)));
}

TEST_F(LevelSelectionTest, ResetWithoutAModeOnlyLeaves) {
    build();
    frame();
    // The mode is static and may hold a value from an earlier test, so it is set to "none"
    // explicitly.
    LevelManager::levelMode = 0;
    lm->Reset();
    // ASSERT stops at the first wrong key, which avoids up to 80 failures with one cause.
    for (int n = 1; n <= 80; ++n) ASSERT_FALSE(store().hasKey(keys::LevelOpen.name(n)));
    EXPECT_EQ(loadedScene(), "LoadingLevelManager");
}

class ProgressTest : public FlowTest {};

// Completing a level flags that level alone; level 8 gets no flag of its own, since the unlock
// pass opens it from the flag on 7.
TEST_F(ProgressTest, LevelCompletedFlagsTheCurrentLevel) {
    store().setInt("CurrentLevel", 7);
    LevelManager::LevelCompleted(world);
    EXPECT_EQ(store().getInt(keys::LevelOpen.name(7)), 1);
    EXPECT_FALSE(store().hasKey(keys::LevelOpen.name(8)));
}

TEST_F(ProgressTest, NextLevelOpenMovesOnAndFlagsTheNewLevel) {
    struct Case {
        // Chooses between LevelManagerFunctions and LevelManager, which both offer NextLevelOpen()
        // and must behave alike.
        bool onFunctions;
        bool stored;
        int32_t from;
        int32_t to;
    };
    // Level 5 moves to 6. With no stored level the count starts from 0 and moves to 1. INT_MAX
    // stays where it is, as adding 1 would overflow.
    for (const Case c : {Case{false, true, 5, 6}, Case{true, true, 5, 6}, Case{true, false, 0, 1},
                         Case{false, true, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(c.from) + (c.onFunctions ? " functions" : " manager"));
        // Each round gets an empty store, otherwise the "not stored" case would find the level
        // left by the round before. store() asks the world each time and so follows the exchange.
        world.setStore(std::make_unique<MemoryStore>());
        if (c.stored) store().setInt("CurrentLevel", c.from);
        GameObject& o = world.createObject("Buttons");
        if (c.onFunctions) o.addComponent<LevelManagerFunctions>().NextLevelOpen();
        else o.addComponent<LevelManager>().NextLevelOpen();
        EXPECT_EQ(store().getInt("CurrentLevel"), c.to);
        EXPECT_EQ(store().getInt(keys::LevelOpen.name(c.to)), 1);
        EXPECT_EQ(loadedScene(), "LoadingLevelManager");
    }
}

}  // namespace
}  // namespace rc::test::flow
