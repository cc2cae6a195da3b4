/*
 * Runs the level screen from stored keys. start shows the stars and decides whether the mode
 * screen is needed; lateUpdate turns a request left by a play scene into a call of
 * level_selection, which shows one mode's icons and has LevelChecker open the locks. MadClick then
 * stores the chosen level and loads the play scene. Each mode covers a block of 20 levels, so mode
 * 3 is levels 41 to 60; icons are indexed by level minus 1. The static methods let play scenes
 * record progress without an instance.
 */
#include "flow/level_manager.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "ads/ad_calls.h"
#include "common/display.h"
#include "common/saturating.h"

namespace rc {


namespace {

// An icon carries its lock as child 1; an active lock means that the level is closed.
GameObject* lockOf(GameObject* icon) { return icon ? icon->child(1) : nullptr; }

void setAnimatorOn(GameObject* icon, bool on) {
    if (Animator* a = icon ? icon->getComponent<Animator>() : nullptr) a->setEnabled(on);
}

}  // namespace

// Returns null for an index outside the list. Negative values are tested first, since the cast
// would make them huge.
GameObject* entryAt(const std::vector<Ref<GameObject>>& list, int64_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

GameObject* LevelManager::icon(int64_t index) const { return entryAt(MadIcons, index); }

// Gives a pointer to the mode's own counter so that LevelChecker can update it in place; null
// marks an unknown mode.
int32_t* LevelManager::nextLevelOf(int32_t mode) {
    switch (mode) {
        case 1: return &NextLevel1;
        case 2: return &NextLevel2;
        case 3: return &NextLevel3;
        case 4: return &NextLevel4;
        default: return nullptr;
    }
}

void LevelManager::showStars(int32_t level, int32_t count) {
    // One row per star, so count must not exceed 3; start checks this. Level 5 with 2 stars lights
    // Stars1[4] and Stars2[4].
    const std::vector<Ref<GameObject>>* rows[] = {&Stars1, &Stars2, &Stars3};
    for (int32_t k = 0; k < count; ++k)
        if (GameObject* star = entryAt(*rows[k], level - 1)) star->setActive(true);
}

void LevelManager::start() {
    // A request of 1 to 4 keeps the mode screen hidden, because lateUpdate is about to open that
    // mode; 0 means the player has to choose.
    const int32_t request = keys::LevelKelvo.read(world().store());
    if (request == 0) setShown(level_selection_scrn, true);
    else if (request >= 1 && request <= kModes) setShown(level_selection_scrn, false);

    // The icon count replaces whatever value the scene gave this field.
    TotalNumberOfLevels = clampToInt32(static_cast<int64_t>(MadIcons.size()));
    for (int32_t n = 1; n <= TotalNumberOfLevels; ++n) {
        const int32_t stars = keys::LevelStars.read(world().store(), n);
        if (stars >= 1 && stars <= 3) showStars(n, stars);
    }
}

void LevelManager::lateUpdate() {
    Store& store = world().store();
    for (int32_t mode : {2, 1, 3, 4}) {
        if (keys::LevelSelection.read(store) == mode && keys::LevelKelvo.read(store) == mode) {
            level_selection(mode);
            // Clearing the request makes it work once; otherwise the mode would be reopened, with
            // its interstitial, on every frame.
            keys::LevelKelvo.write(store, 0);
        }
    }
}

void LevelManager::level_selection(int32_t mode) {
    showInterstitial(world());
    keys::LevelSelection.write(world().store(), mode);
    if (mode >= 1 && mode <= kModes) {
        // Mode 3 gives first = 40, so indexes 40 to 59 are shown and all other icons are hidden.
        const int32_t first = kLevelsPerMode * (mode - 1);
        for (size_t i = 0; i < MadIcons.size(); ++i) {
            const auto index = static_cast<int32_t>(i);
            setShown(MadIcons[i], index >= first && index < first + kLevelsPerMode);
        }
    }
    // LevelChecker reads levelMode, so it must be set before that call.
    levelMode = mode;
    setShown(level_selection_scrn, false);
    LevelChecker();
}

void LevelManager::LevelChecker() {
    const int32_t mode = levelMode;
    int32_t* next = nextLevelOf(mode);
    if (!next) return;
    const int32_t first = kLevelsPerMode * (mode - 1) + 1;
    const int32_t last = first + kLevelsPerMode - 1;

    // Gaps do not end the scan: with 41, 42 and 44 flagged, the counter ends at 44. With none
    // flagged it keeps its earlier value.
    for (int32_t n = first; n <= last; ++n) {
        if (keys::LevelOpen.read(world().store(), n) != 1) continue;
        if (GameObject* lock = lockOf(icon(n - 1))) lock->setActive(false);
        *next = n;
    }
    // The last level of the mode is flagged: nothing left to blink.
    if (mode == kModes ? *next >= TotalNumberOfLevels : *next == last) return;

    // With 44 as the highest flagged level, index 44 is level 45: it loses its lock and blinks,
    // while level 44 at index 43 stops.
    GameObject* nextIcon = icon(*next);  // index = highest flagged level: the level after it
    if (!nextIcon) return;
    setAnimatorOn(nextIcon, true);
    if (Image* img = nextIcon->getComponent<Image>()) img->material = Blink_LM;
    if (GameObject* lock = lockOf(nextIcon)) lock->setActive(false);
    // If the counter is still below the block, for example 40 in mode 3, the icon before belongs
    // to another mode and is left alone.
    if (*next >= first) setAnimatorOn(icon(*next - 1), false);
}

void LevelManager::MadClick(int32_t level) {
    // A level without an icon or lock object is refused, just like one whose lock is still active.
    GameObject* lock = lockOf(icon(int64_t{level} - 1));
    if (!lock || lock->activeSelf()) return;
    // Stored before the load, since the play scene reads it to choose its content.
    keys::CurrentLevel.write(world().store(), level);
    world().scenes().load(SceneToNavigate);
}

void LevelManager::Back() { setShown(level_selection_scrn, true); }

void LevelManager::Back_levelMode() { world().scenes().load("LoadingMainMenu"); }

void LevelManager::WeakNextScene() { world().scenes().load(SceneToNavigate); }

void LevelManager::NextLevelOpen() { openNextLevel(world()); }

// Opens all levels of the current mode rather than closing them, then reloads the screen so that
// the icons are built from the new flags.
void LevelManager::Reset() {
    const int32_t mode = levelMode;
    if (mode >= 1 && mode <= kModes) {
        const int32_t first = kLevelsPerMode * (mode - 1) + 1;
        // The last mode runs to the icon count, so it also takes in icons beyond its block of 20.
        const int32_t last = mode == kModes ? TotalNumberOfLevels : first + kLevelsPerMode - 1;
        Store& store = world().store();
        for (int32_t n = first; n <= last; ++n) {
            keys::LevelOpen.write(store, n, 1);
            // Unlocking grants at least one star but never takes earned stars away.
            if (keys::LevelStars.read(store, n) < 1) keys::LevelStars.write(store, n, 1);
        }
    }
    world().scenes().load("LoadingLevelManager");
}

// Flags the level just played, not the next one; LevelChecker unlocks the level after the highest
// flag.
void LevelManager::LevelCompleted(World& world) {
    keys::LevelOpen.write(world.store(), keys::CurrentLevel.read(world.store()), 1);
}

void LevelManager::openNextLevel(World& world) {
    // The addition stops at the largest 32-bit value instead of overflowing.
    const int32_t level = saturatingAdd(keys::CurrentLevel.read(world.store()), 1);
    keys::CurrentLevel.write(world.store(), level);
    keys::LevelOpen.write(world.store(), level, 1);
    world.scenes().load("LoadingLevelManager");
}

void LevelManager::describe(Describe<LevelManager>& d) {
    d.field("TotalNumberOfLevels", &LevelManager::TotalNumberOfLevels)
        .field("SceneToNavigate", &LevelManager::SceneToNavigate)
        .field("MadIcons", &LevelManager::MadIcons)
        .field("NextLevel1", &LevelManager::NextLevel1)
        .field("NextLevel2", &LevelManager::NextLevel2)
        .field("NextLevel3", &LevelManager::NextLevel3)
        .field("NextLevel4", &LevelManager::NextLevel4)
        .field("Stars1", &LevelManager::Stars1)
        .field("Stars2", &LevelManager::Stars2)
        .field("Stars3", &LevelManager::Stars3)
        .field("level_selection_scrn", &LevelManager::level_selection_scrn)
        .field("Level_six", &LevelManager::Level_six)
        .field("Blink_LM", &LevelManager::Blink_LM)
        .global("levelMode", &LevelManager::levelMode)
        .op("level_selection", &LevelManager::level_selection)
        .op("MadClick", &LevelManager::MadClick)
        .op("Back", &LevelManager::Back)
        .op("Back_levelMode", &LevelManager::Back_levelMode)
        .op("WeakNextScene", &LevelManager::WeakNextScene)
        .op("NextLevelOpen", &LevelManager::NextLevelOpen)
        .op("Reset", &LevelManager::Reset)
        .op("LevelChecker", &LevelManager::LevelChecker);
}

}  // namespace rc
