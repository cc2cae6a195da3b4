// The gameplay scene of content/: what NewGameController indexes is there, and
// every level is playable as set up (its count matches its enemies, nobody shoots
// a hero who stands at the spawn point).
#include "combat/destroy_enemy.h"
#include "engine/physics/physics.h"
#include "flow/level_handler.h"
#include "flow/new_game_controller.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "kits/ads/ad_sdk.h"
#include "kits/character/enemy_ai.h"
#include "kits/rpg/character_status.h"
#include "tests/common/content_scene.h"

namespace rc::test {
namespace {

class GameplayContentTest : public ContentSceneTest {
protected:
    NewGameController& open() { return play<NewGameController>("GamePlay"); }
};

// The scene is opened once with the default store, and all 40 levels are inspected as loaded,
// including the inactive ones, so no level has to be played. Loop index i stands for level i + 1.
TEST_F(GameplayContentTest, EveryLevelHasItsCountOfReachableEnemiesOutOfRange) {
    NewGameController& c = open();
    ASSERT_EQ(c.Levels.size(), 40u);
    ASSERT_EQ(c.cutscenes.size(), 40u);
    for (size_t i = 0; i < 40; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        GameObject* level = c.Levels[i].get();
        // Later lines dereference both entries, so a gap in either list must end the test here
        // instead of crashing it.
        ASSERT_TRUE(level && c.cutscenes[i]);
        EXPECT_EQ(level->activeSelf(), i == 0);  // a fresh store plays level 1
        auto* lh = level->getComponent<Level_Handler>();
        ASSERT_TRUE(lh && lh->SpawnPoint);
        EXPECT_GE(lh->NoOfEnemies, 1);
        EXPECT_LE(lh->NoOfEnemies, 12);
        const Vec3 spawn = lh->SpawnPoint->transform().position();
        int32_t enemies = 0;
        // Passing true takes in inactive objects. It is needed because line by line only level 1
        // is active here, and the enemies of the other 39 levels would otherwise go uncounted.
        for (auto* ai : level->getComponentsInChildren<EnemyAIController>(true)) {
            GameObject& e = ai->gameObject();
            EXPECT_TRUE(e.compareTag("Enemy"));
            EXPECT_TRUE(e.getComponent<destroy_enemy>());
            EXPECT_FLOAT_EQ(ai->maxHealth, 100.f);
            EXPECT_FLOAT_EQ(ai->currentHealth, 100.f);
            // The distance must be strictly greater than the larger radius. With an attack radius
            // of 8 and a sight radius of 15, an enemy 15 units from the spawn point fails and one
            // at 15.5 passes.
            EXPECT_GT(glm::distance(e.transform().position(), spawn), std::max(ai->attackRadius, ai->sightRadius));
            ++enemies;
        }
        // Mode 2 (levels 21-40) fights action-RPG enemies, which neither chase nor shoot.
        for (auto* status : level->getComponentsInChildren<CharacterStatus>(true)) {
            // Index 20 is level 21, so an action-RPG enemy placed in levels 1 to 20 fails here.
            EXPECT_GE(i, 20u);
            EXPECT_TRUE(status->gameObject().compareTag("Enemy"));
            EXPECT_EQ(status->health, 100);
            ++enemies;
        }
        // Both loops add to the same counter, so the stored count has to cover the two enemy kinds
        // together. A count too high would leave a level waiting for kills that cannot happen.
        EXPECT_EQ(enemies, lh->NoOfEnemies);
    }
    EXPECT_EQ(c.Levels[0]->getComponent<Level_Handler>()->NoOfEnemies, 3);
}

// Heroes are interchangeable only if each has the same child order, since the colliders are looked
// up by child index and not by name. With a fresh store hero 0 is the active one.
TEST_F(GameplayContentTest, HeroesShareTheColliderPathsAndStartAtFullHealth) {
    NewGameController& c = open();
    ASSERT_GE(c.PlayerFromIAP.size(), 6u);
    // Portraits and heroes are parallel lists, matched by index.
    ASSERT_EQ(c.Player_Profile.size(), c.PlayerFromIAP.size());
    for (size_t i = 0; i < c.PlayerFromIAP.size(); ++i) {
        SCOPED_TRACE("hero " + std::to_string(i));
        GameObject* h = c.PlayerFromIAP[i].get();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->activeSelf(), i == 0);
        EXPECT_TRUE(h->compareTag("Player"));
        auto* kit = h->getComponent<ThirdPersonController>();
        ASSERT_TRUE(kit);
        EXPECT_FLOAT_EQ(kit->maxHealth, 100.f);
        EXPECT_FLOAT_EQ(kit->currentHealth, 100.f);
        EXPECT_TRUE(h->getComponent<CapsuleCollider>());
        // Walks down from the hero by child index, so {2, 0} is the first child of the hero's
        // third child. Once a step finds nothing the null is carried to the end, and a missing
        // branch shows up as a failed expectation.
        auto at = [&](std::initializer_list<size_t> path) {
            GameObject* o = h;
            for (size_t k : path) o = o ? o->child(k) : nullptr;
            return o;
        };
        // The first path spells out its type because the compiler cannot deduce an element type
        // from nested braces alone; the other paths then convert to it.
        for (auto path : {std::initializer_list<size_t>{2, 2, 0, 0, 0, 1, 0}, {2, 2, 0, 0, 2, 1, 0}, {2, 0}, {2, 1}})
            EXPECT_TRUE(at(path) && at(path)->getComponent<CapsuleCollider>());
        EXPECT_TRUE(at({1}) && at({1})->getComponent<BoxCollider>());
        EXPECT_TRUE(at({2, 2, 0, 0, 1, 0}) && at({2, 2, 0, 0, 1, 0})->getComponent<SphereCollider>());
        EXPECT_TRUE(at({4}) && at({4})->getComponent<SphereCollider>());
    }
}

// A form is a vehicle or costume object that carries its own health component and has its own
// canvas. Both must be inactive when the scene opens.
TEST_F(GameplayContentTest, FormsCarryKitHealthAndTheirCanvasesStartHidden) {
    NewGameController& c = open();
    ASSERT_FALSE(c.Cars.empty());
    ASSERT_EQ(c.Cars.size(), c.car_canvases.size());
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> forms{{c.BatRed, c.BatRedCanvas},
                                                                   {c.BatYellow, c.BatYellowCanvas},
                                                                   {c.FlyCar, c.FlyCarCanvas},
                                                                   {c.FlyChair, c.FlyChairCanvas},
                                                                   {c.WheelChair, c.wheelchairCanvas}};
    // Cars and their canvases pair up by index, which is why their sizes are compared before this
    // loop.
    for (size_t i = 0; i < c.Cars.size(); ++i) forms.emplace_back(c.Cars[i], c.car_canvases[i]);
    for (auto& [form, canvas] : forms) {
        ASSERT_TRUE(form && canvas);
        SCOPED_TRACE(form->name());
        EXPECT_FALSE(form->activeSelf());
        EXPECT_FALSE(canvas->activeSelf());
        ASSERT_TRUE(form->getComponent<ThirdPersonController>());
        EXPECT_FLOAT_EQ(form->getComponent<ThirdPersonController>()->currentHealth, 100.f);
    }
    EXPECT_GE(c.CompleteParticle.size(), 9u);
    for (const char* name : {"AdsManager", "BigBannerAd", "Interstitial"}) EXPECT_TRUE(world.find(name)) << name;
    EXPECT_TRUE(c.sbhaview && c.dopharview && c.raatview);
    EXPECT_TRUE(world.findWithTag("PlayerUI"));
}

// Runs one level through the real scene: skip the cut-scene, continue, die, revive through a
// rewarded video, then kill the enemies and win.
TEST_F(GameplayContentTest, HeroRevivedByAWatchedVideoGoesOnToWin) {
    // Must come before the frames in which the ads load, so that a video is ready by the time the
    // revive button is pressed.
    AdSdk::of(world).setRewardedLoads(LoadOutcome::Ready);
    NewGameController& c = open();
    frame(3);  // the ads load
    c.cutsceneskip();
    ASSERT_TRUE(world.find("Panels/InstructionPanel/ContinueButton")->getComponent<Button>()->press());
    auto& hero = *c.Active_Player->getComponent<ThirdPersonController>();
    // Health 0 is noticed on the next frame, which is when the restore panel opens.
    hero.setHealth(0);
    frame();
    ASSERT_TRUE(c.Restore_Panel->activeSelf());
    ASSERT_TRUE(world.find("Panels/RestorePanel/ReviveButton")->getComponent<Button>()->press());
    ASSERT_TRUE(AdSdk::of(world).watchRewarded());
    frame(2);
    EXPECT_FALSE(c.Restore_Panel->activeSelf());
    // A revive gives 80 health, not the full 100, and the time scale must be back at 1 for play to
    // go on.
    EXPECT_FLOAT_EQ(hero.currentHealth, 80.f);
    EXPECT_DOUBLE_EQ(world.timeScale(), 1);

    // Level 1 has three enemies, so setting them all to zero health completes it. The stored
    // results show that a revive does not stop the win from being recorded, with three stars and a
    // score of 300.
    for (auto* ai : c.Levels[0]->getComponentsInChildren<EnemyAIController>()) ai->setHealth(0);
    frame(2);
    EXPECT_EQ(world.store().getInt("Level1", 0), 1);
    EXPECT_EQ(world.store().getInt("Stars1", 0), 3);
    EXPECT_EQ(world.store().getInt("Score", 0), 300);
}

}  // namespace
}  // namespace rc::test
