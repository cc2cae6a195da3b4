// Hits on the hero and on enemies, and the kills they count.
#include "combat/bullet_damage.h"
#include "combat/destroy_enemy.h"
#include "combat/hit_zones.h"
#include "combat/parical_health.h"
#include "combat/touch_kills.h"
#include "engine/media/animator.h"
#include "engine/services/log.h"
#include "kits/character/enemy_ai.h"
#include "tests/combat/combat_fixture.h"

namespace rc::test {
namespace {

using HitsTest = CombatTest;

// The hero starts at 100: five bullets take 15 and leave 85, and the poison leaves 82. The other
// two tags take nothing.
TEST_F(HitsTest, EachEnemyBulletOrPoisonTakesThreeFromTheHero) {
    GameObject& hero = body("Hero", "Player");
    auto& kit = hero.addComponent<ThirdPersonController>();
    hero.addComponent<Bullet_Damage>();
    frame();
    for (int i = 0; i < 5; ++i) hit(hero, "Goli");
    EXPECT_FLOAT_EQ(kit.currentHealth, 85.f);
    hit(hero, "Poison");
    hit(hero, "E_Plane");  // the hero's own kind of bullet does nothing
    hit(hero, "Enemy");
    EXPECT_FLOAT_EQ(kit.currentHealth, 82.f);

    // With 2 left a hit of 3 must stop at 0, not reach -1. A further hit on the dead hero must not
    // raise the death count again.
    kit.setHealth(2);
    hit(hero, "Goli");
    EXPECT_FLOAT_EQ(kit.currentHealth, 0.f);
    EXPECT_TRUE(kit.isDead);
    EXPECT_EQ(kit.deathCount, 1);
    hit(hero, "Goli");
    EXPECT_EQ(kit.deathCount, 1);
}

// Builds the two kinds of enemy. A kit enemy takes shots on its "HitZone" child and its watcher
// counts the kill; an action-RPG enemy takes them on its own collider. The pointers below are set
// by these builders and stay null for the kind a test did not build.
class EnemyTest : public CombatTest {
protected:
    /// A character-kit enemy with a death watcher and a "HitZone" child.
    GameObject& kitEnemy() {
        GameObject& e = body("Enemy", "Enemy");
        ai = &e.addComponent<EnemyAIController>();
        ai->freeMovement = false;
        // Without this watcher the enemy would still die, but this test's kill count would not
        // move.
        e.addComponent<destroy_enemy>();
        zone = &body("HitZone", "Untagged", &e);
        zone->addComponent<dec_heatlh>();
        return e;
    }
    /// An action-RPG enemy.
    GameObject& rpgEnemy(bool withBody = true) {
        GameObject& e = body("RpgEnemy", "Enemy");
        status = &e.addComponent<CharacterStatus>();
        // Left out on request, so that a test can see what a death without a body does.
        if (withBody) status->deathBody = ref(asset("DeathBody"));
        status->DeathParticle = ref(asset("EnemyDeathFx"));
        status->Coins = ref(asset("Coins"));
        // The hit reaction is read from this animator's state.
        e.addComponent<Animator>();
        e.addComponent<parical_health>();
        return e;
    }
    EnemyAIController* ai = nullptr;
    GameObject* zone = nullptr;
    CharacterStatus* status = nullptr;
};

// Each shot takes 15, so six bring 100 down to 10. The seventh would reach -5 and has to stop at
// 0.
TEST_F(EnemyTest, SevenGunHitsKillAHundredHealthEnemyAndItCountsOnce) {
    Ref<GameObject> e = &kitEnemy();
    frame();
    for (float left : {85.f, 70.f, 55.f, 40.f, 25.f, 10.f}) {
        hit(*zone, "E_Plane");
        EXPECT_FLOAT_EQ(ai->currentHealth, left);
    }
    // Neither tag harms an enemy: "Goli" hurts the hero only, and "Rocket" leaves this hit zone
    // untouched.
    hit(*zone, "Rocket");
    hit(*zone, "Goli");
    EXPECT_FLOAT_EQ(ai->currentHealth, 10.f);
    EXPECT_EQ(NewGameController::Kill, 0);
    hit(*zone, "E_Plane");
    EXPECT_FLOAT_EQ(ai->currentHealth, 0.f);
    EXPECT_EQ(NewGameController::Kill, 1);
    // Dead twice: another hit and a touch kill count nothing more.
    hit(*zone, "E_Plane");
    GameObject& crusher = body("Crusher");
    crusher.addComponent<Kill_Enemy>();
    // The enemy can still be touched here, because its removal comes seconds after the death and
    // only a few frames have passed.
    touch(crusher, *e);
    EXPECT_EQ(ai->deathCount, 1);
    EXPECT_EQ(NewGameController::Kill, 1);
}

// Covers the whole course of such a death: the hit reaction, a single kill, the enemy's removal,
// and the body, effect and coins left in its place.
TEST_F(EnemyTest, ActionRpgEnemyDiesOnceWithItsBodyEffectAndCoins) {
    Ref<GameObject> e = &rpgEnemy();
    e->transform().setPosition({2, 0, 5});
    frame();
    // Six shots leave 10, so the next one is fatal.
    for (int i = 0; i < 6; ++i) hit(*e, "E_Plane");
    EXPECT_EQ(status->health, 10);
    EXPECT_EQ(e->getComponent<Animator>()->state, "KB_Hit_m_LowLeft_Weak");
    EXPECT_EQ(NewGameController::Kill, 0);

    // The killing bullet and a second one in the same step.
    GameObject& a = body("Shot", "E_Plane");
    GameObject& b = body("Shot", "E_Plane");
    // The contacts are forced directly because touch steps the world after each one, which would
    // put the two bullets in separate steps. Both then reach an enemy with 10 health at once, and
    // only one kill may be counted.
    world.physics().forceContactBegin(*a.getComponent<Collider>(), *e->getComponent<Collider>());
    world.physics().forceContactBegin(*b.getComponent<Collider>(), *e->getComponent<Collider>());
    frame(2);
    EXPECT_EQ(NewGameController::Kill, 1);
    EXPECT_FALSE(e);  // the kit removes the enemy
    EXPECT_EQ(countNamed("DeathBody"), 1u);
    GameObject* fx = world.find("EnemyDeathFx");
    GameObject* coins = world.find("Coins");
    ASSERT_TRUE(fx && coins);
    // The enemy stood at height 0, so the effect is 1.5 above it and the coins 1 above, the same
    // offsets as for a kit enemy.
    EXPECT_NEAR(glm::distance(fx->transform().position(), Vec3{2, 1.5f, 5}), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(coins->transform().position(), Vec3{2, 1, 5}), 0.f, 1e-4f);
    EXPECT_NEAR(std::abs(coins->transform().eulerAngles().y), 180.f, 1e-3f);
    // The effect is gone after about three seconds while the coins remain; they too must be gone
    // some 20 s after the death.
    waitReal(3.1);
    EXPECT_EQ(countNamed("EnemyDeathFx"), 0u);
    EXPECT_EQ(countNamed("Coins"), 1u);
    waitReal(17);
    EXPECT_EQ(countNamed("Coins"), 0u);
}

// The coins template is set, yet none may appear: without a death body the log line is the only
// trace, and no kill is counted.
TEST_F(EnemyTest, ActionRpgEnemyWithoutADeathBodySaysSoAndCountsNothing) {
    rpgEnemy(/*withBody=*/false);
    // Low enough for a single shot to be fatal.
    status->health = 15;
    frame();
    hit(*world.find("RpgEnemy"), "E_Plane");
    EXPECT_TRUE(world.log().contains("This Object didn't assign the Death Body"));
    EXPECT_EQ(NewGameController::Kill, 0);
    EXPECT_EQ(countNamed("Coins"), 0u);
}

// Kill_Enemy kills the kit enemy in mode 1, the action-RPG one in mode 2 and both in mode 3. The
// enemy_trig component does the same in modes 1 and 2 but nothing in mode 3. Neither acts in mode
// 4.
TEST_F(EnemyTest, TouchKillsByLevelMode) {
    struct Case {
        bool killEnemy;  // Kill_Enemy, else enemy_trig
        int32_t mode;
        bool aiDead, rpgDead;
    };
    const Case cases[] = {
        {true, 1, true, false},  {true, 2, false, true},  {true, 3, true, true},   {true, 4, false, false},
        {false, 1, true, false}, {false, 2, false, true}, {false, 3, false, false}, {false, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.killEnemy ? "Kill_Enemy" : "enemy_trig") + " mode " + std::to_string(c.mode));
        LevelManager::levelMode = c.mode;
        // One enemy with both kinds of status, as a mode-3 enemy may have.
        Ref<GameObject> e = &body("Both", "Enemy");
        auto& kitAi = e->addComponent<EnemyAIController>();
        kitAi.freeMovement = false;
        bool aiDied = false;
        // The death is noted in a local flag because the other kit may remove the whole enemy,
        // after which `kitAi` could no longer be read.
        kitAi.onDeath.connect([&aiDied] { aiDied = true; });
        // Held as a Ref so that it turns empty with the enemy; an empty one is how this case sees
        // the action-RPG death.
        Ref<CharacterStatus> rpg = &e->addComponent<CharacterStatus>();
        GameObject& killer = body("Killer");
        if (c.killEnemy) killer.addComponent<Kill_Enemy>();
        else killer.addComponent<enemy_trig>();
        GameObject& bystander = body("Bystander", "Player");
        auto& hero = bystander.addComponent<ThirdPersonController>();
        touch(killer, *e);
        // The bystander is touched by the same killer in the same mode, so its survival shows that
        // only enemies are affected.
        touch(killer, bystander);
        EXPECT_EQ(aiDied, c.aiDead);
        EXPECT_EQ(!rpg, c.rpgDead);  // the kit's death removes the enemy
        EXPECT_FALSE(hero.isDead);
        // In the cases with an action-RPG death the enemy is already gone, so only a survivor is
        // destroyed here.
        if (e) world.destroy(*e);
        world.destroy(killer);
        world.destroy(bystander);
        frame();
    }
    // Only the other kind of enemy there: nothing to kill, nothing breaks.
    LevelManager::levelMode = 1;
    // Mode 1 looks for the kit controller, which this enemy lacks. The touch must pass without
    // effect and leave its CharacterStatus alive.
    GameObject& rpgOnly = body("RpgOnly", "Enemy");
    rpgOnly.addComponent<CharacterStatus>();
    GameObject& trap = body("Trap");
    trap.addComponent<enemy_trig>();
    touch(trap, rpgOnly);
    EXPECT_FALSE(rpgOnly.getComponent<CharacterStatus>()->dying());
}

}  // namespace
}  // namespace rc::test
