/*
 * Follows an enemy's death through destroy_enemy: one count on NewGameController::Kill, then an
 * effect and coins after a delay, then removal of the enemy. The fixture builds the enemy and
 * keeps pointers to its controller and watcher; a test lowers the health through the controller
 * and lets world time pass. Each test runs a frame before the health changes, by which time the
 * watcher has found its controller. Kill is static and outlives a test, so the fixture's
 * constructor sets it back to zero.
 */
#include "combat/destroy_enemy.h"

#include "engine/core/world.h"
#include "flow/new_game_controller.h"
#include "kits/character/enemy_ai.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

class DestroyEnemyTest : public WorldTest {
protected:
    DestroyEnemyTest() {
        NewGameController::Kill = 0;
        effect = TemplateRef{&world.createAsset("DeathFx")};
        coins = TemplateRef{&world.createAsset("Coins")};
    }
    /// An enemy root tagged "Enemy" with the watcher on `watcherOnChild` or the root.
    GameObject& enemy(const Vec3& at, bool watcherOnChild = false) {
        // The controller always sits on this root; only the watcher moves to a child when asked.
        // `ai` and `watcher` point to the latest enemy built.
        GameObject& root = world.createObject("Enemy");
        root.setTag("Enemy");
        root.transform().setPosition(at);
        ai = &root.addComponent<EnemyAIController>();
        GameObject& holder = watcherOnChild ? world.createObject("Body", &root) : root;
        destroy_enemy& d = holder.addComponent<destroy_enemy>();
        d.EnemyDeadParticle = effect;
        d.coins = coins;
        watcher = &d;
        return root;
    }
    // Templates made with createAsset are not visited, which is why the count can be 0 while the
    // "DeathFx" asset exists.
    size_t countNamed(const std::string& name) {
        size_t n = 0;
        world.forEachObject([&](GameObject& o) {
            n += o.name() == name;
            return true;
        });
        return n;
    }
    TemplateRef effect, coins;
    EnemyAIController* ai = nullptr;
    destroy_enemy* watcher = nullptr;
};

TEST_F(DestroyEnemyTest, DeathCountsOnceThenEffectAndCoinsThenRemoval) {
    // A Ref turns empty once its object is destroyed, so the removal can be checked later; a plain
    // pointer would dangle.
    Ref<GameObject> e = &enemy({3, 0, 4});
    frame();
    ai->setHealth(0);
    frame();
    EXPECT_EQ(NewGameController::Kill, 1);
    // Setting zero health on a dead enemy must not count a second kill.
    ai->setHealth(0);
    frame(10);
    EXPECT_EQ(NewGameController::Kill, 1);

    waitReal(0.7);  // just short of a second after the death
    EXPECT_EQ(countNamed("DeathFx"), 0u);
    // The waits add up to 0.9 s, and the eleven frames since the death carry the time past one
    // second.
    waitReal(0.2);
    ASSERT_EQ(countNamed("DeathFx"), 1u);
    GameObject* fx = world.find("DeathFx");
    GameObject* drop = world.find("Coins");
    ASSERT_TRUE(drop);
    // The enemy stood at height 0, so the effect appears 1.5 above it and the coins 1 above.
    EXPECT_NEAR(glm::distance(fx->transform().position(), Vec3{3, 1.5f, 4}), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(drop->transform().position(), Vec3{3, 1.f, 4}), 0.f, 1e-4f);
    EXPECT_NEAR(fx->transform().eulerAngles().x, 90.f, 1e-3f);
    // Half a turn may be read back as 180 or -180 degrees, hence the absolute value.
    EXPECT_NEAR(std::abs(drop->transform().eulerAngles().y), 180.f, 1e-3f);

    waitReal(4.2);  // 5 s after the death
    EXPECT_FALSE(e);
    EXPECT_EQ(countNamed("DeathFx"), 0u);  // 4 s after it appeared
    EXPECT_EQ(countNamed("Coins"), 1u);
    waitReal(16);
    EXPECT_EQ(countNamed("Coins"), 0u);
}

TEST_F(DestroyEnemyTest, WatcherOnAChildFindsTheControllerInItsParents) {
    enemy({0, 0, 0}, /*watcherOnChild=*/true);
    frame();
    EXPECT_EQ(watcher->En_control.get(), ai);
    // A loss of 15 that leaves the enemy alive must not count as a kill.
    ai->setHealth(ai->wholeHealth() - 15);
    frame();
    EXPECT_EQ(NewGameController::Kill, 0);
    ai->setHealth(0);
    frame();
    EXPECT_EQ(NewGameController::Kill, 1);
}

TEST_F(DestroyEnemyTest, WithoutTemplatesTheKillStillCountsAndNothingIsCreated) {
    Ref<GameObject> e = &enemy({0, 0, 0});
    // Only the effect template is cleared and the coins stay set, yet no coins may appear: a
    // missing effect holds back both. The six seconds waited below run past the removal, which
    // still takes place.
    watcher->EnemyDeadParticle = TemplateRef{};
    frame();
    ai->setHealth(0);
    waitReal(6);
    EXPECT_EQ(NewGameController::Kill, 1);
    EXPECT_EQ(countNamed("Coins"), 0u);
    EXPECT_FALSE(e);
}

}  // namespace
}  // namespace rc::test
