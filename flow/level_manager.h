// Level selection: the mode chooser, the grid of 20 level icons per mode with
// their locks, stars and the blinking next level, and the progress operations
// the winning paths and buttons call (completion, next level, unlock a mode).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/media/material.h"

namespace rc {

class World;

class LevelManager : public Component {
    RC_COMPONENT(LevelManager, Component)

    static constexpr int32_t kLevelsPerMode = 20;
    static constexpr int32_t kModes = 4;

    // ---- scene settings, in declaration order ----
private:
    int32_t TotalNumberOfLevels = 0;

public:
    std::string SceneToNavigate;
    /// One icon per level (index = level - 1); child 1 of each is its lock overlay.
    std::vector<Ref<GameObject>> MadIcons;
    // Highest flagged level of each mode (the icon with this index is the next to play).
    int32_t NextLevel1 = 0;
    int32_t NextLevel2 = 20;
    int32_t NextLevel3 = 40;
    int32_t NextLevel4 = 60;
    std::vector<Ref<GameObject>> Stars1;
    std::vector<Ref<GameObject>> Stars2;
    std::vector<Ref<GameObject>> Stars3;
    Ref<GameObject> level_selection_scrn;
    bool Level_six = false;
    /// The mode opened last (0 until one is); read by the play and loading scenes.
    static inline int32_t levelMode = 0;
    MaterialRef Blink_LM;

    int32_t totalNumberOfLevels() const { return TotalNumberOfLevels; }

    void start() override;
    void lateUpdate() override;  // reopens the grid a play scene asked for

    // ---- bound to buttons ----
    void level_selection(int32_t mode);
    void MadClick(int32_t level);
    void Back();
    void Back_levelMode();
    void WeakNextScene();
    void NextLevelOpen();
    void Reset();
    void LevelChecker();

    // ---- called by the winning paths and the next-level buttons ----
    /// Flags the stored current level as completed.
    static void LevelCompleted(World& world);
    /// Moves the stored current level on by one, flags it, and goes back to level selection.
    static void openNextLevel(World& world);

    static void describe(Describe<LevelManager>& d);

private:
    int32_t* nextLevelOf(int32_t mode);
    GameObject* icon(int64_t index) const;
    void showStars(int32_t level, int32_t count);
};

/// list[index], or null when the index is outside the list (stored values index scene lists).
GameObject* entryAt(const std::vector<Ref<GameObject>>& list, int64_t index);

}  // namespace rc
