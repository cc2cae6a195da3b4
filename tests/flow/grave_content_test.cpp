// The grave-mode scene of content/: levels 41 to 60 are playable as set up, with
// the hit zones that count for this scene, and it opens on the right view.
#include "combat/destroy_enemy.h"
#include "combat/hit_zones.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "flow/grave_controller.h"
#include "flow/level_handler.h"
#include "kits/character/enemy_ai.h"
#include "tests/common/content_scene.h"

namespace rc::test {
namespace {

class GraveContentTest : public ContentSceneTest {
protected:
    GraveController& open(int32_t level) { return play<GraveController>("GraveScene", level); }
};

// Levels sit at index level - 1, as in the gameplay scene, although this scene has none below 41.
// Their 40 slots stay in the list as empty references to keep that numbering.
TEST_F(GraveContentTest, EveryLevelHasItsCountOfEnemiesOutOfRangeWithGraveHitZones) {
    GraveController& c = open(41);
    ASSERT_EQ(c.Levels.size(), 60u);
    for (size_t i = 0; i < 60; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        GameObject* level = c.Levels[i].get();
        if (i < 40) {
            EXPECT_FALSE(level);
            continue;
        }
        ASSERT_TRUE(level);
        // Index 40 is level 41, the one that was opened.
        EXPECT_EQ(level->activeSelf(), i == 40);
        auto* lh = level->getComponent<Level_Handler>();
        ASSERT_TRUE(lh && lh->SpawnPoint);
        const Vec3 spawn = lh->SpawnPoint->transform().position();
        int32_t enemies = 0;
        for (auto* ai : level->getComponentsInChildren<EnemyAIController>(true)) {
            GameObject& e = ai->gameObject();
            EXPECT_TRUE(e.compareTag("Enemy"));
            EXPECT_TRUE(e.getComponent<destroy_enemy>());
            // Each enemy needs exactly one grave hit zone and none of the ordinary kind. With two
            // zones on one enemy, or one of each, a hit could be counted by both.
            EXPECT_EQ(e.getComponentsInChildren<dec_heatlhGraveMode>(true).size(), 1u);
            EXPECT_TRUE(e.getComponentsInChildren<dec_heatlh>(true).empty());
            EXPECT_GT(glm::distance(e.transform().position(), spawn), std::max(ai->attackRadius, ai->sightRadius));
            ++enemies;
        }
        // Without this, a level with no enemies and a count of 0 would pass the comparison below.
        EXPECT_GE(enemies, 1);
        EXPECT_EQ(enemies, lh->NoOfEnemies);
    }
    EXPECT_EQ(c.Levels[40]->getComponent<Level_Handler>()->NoOfEnemies, 3);
}

// Opens level 42 because it has no cut-scene, so the scene must show the environment camera and
// keep the cut-scene camera and skip button hidden.
TEST_F(GraveContentTest, OnlyLevels41_46_51HaveCutscenesAndTheSkipButtonIsWired) {
    GraveController& c = open(42);
    ASSERT_GE(c.cutscenes.size(), 52u);
    for (size_t n = 0; n < c.cutscenes.size(); ++n) {
        SCOPED_TRACE("entry " + std::to_string(n));
        // Cut-scenes are indexed by the level number itself, unlike Levels: entry 41 belongs to
        // level 41. The list therefore needs at least 52 entries to reach entry 51.
        const bool used = n == 41 || n == 46 || n == 51;
        EXPECT_EQ(static_cast<bool>(c.cutscenes[n]), used);
        if (used) {
            EXPECT_FALSE(c.cutscenes[n]->activeSelf());
        }
    }
    EXPECT_FALSE(c.CutsceneCamera->activeSelf());
    EXPECT_TRUE(c.Env_Camera->activeSelf());
    ASSERT_TRUE(c.cutsceneBtn);
    EXPECT_FALSE(c.cutsceneBtn->activeSelf());
    auto* skip = c.cutsceneBtn->getComponent<Button>();
    ASSERT_TRUE(skip);
    ASSERT_EQ(skip->onClick.size(), 1u);
    // The click is bound by method name, so a misspelt name in the content would otherwise go
    // unnoticed until the button is pressed.
    EXPECT_EQ(skip->onClick[0].op, "cutsceneskip");
    EXPECT_EQ(c.player_punch_btn->parent(), c.MobileControls.get());
    EXPECT_EQ(c.player_fire_btn->parent(), c.MobileControls.get());
    EXPECT_GE(c.CompleteParticle.size(), 1u);
}

}  // namespace
}  // namespace rc::test
