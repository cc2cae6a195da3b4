// The lock-on zones, the swim and climb control switches and the health item.
#include "combat/climbing_controls.h"
#include "combat/health_disappear.h"
#include "combat/lock_on_zones.h"
#include "combat/swim_check.h"
#include "kits/character/swimming_action.h"
#include "kits/character/third_person_controller.h"
#include "tests/combat/combat_fixture.h"

namespace rc::test {
namespace {

// Fixture for the lock-on zones. Each call of zone() replaces indicator, gun1 and gun2, so after a
// second call the pointers and the two gun helpers speak of the new objects, while the earlier
// ones stay behind in the world.
class LockOnTest : public CombatTest {
protected:
    /// A zone with its indicator and two guns, created in `mode` and `level`.
    template <class Zone>
    GameObject& zone(int32_t mode, int32_t level, bool guns = true) {
        // Mode and level come before the zone is activated, because the tests read the gun state
        // straight after zone() returns, with no frame in between.
        LevelManager::levelMode = mode;
        setLevel(level);
        indicator = &world.createObject("Indicator");
        gun1 = &world.createObject("Gun1");
        gun2 = &world.createObject("Gun2");
        // The flag is inverted here: startShown false makes both guns active, so a zone that hides
        // them has something to change.
        gun1->setActive(!startShown);
        gun2->setActive(!startShown);
        GameObject& z = body("Zone");
        // The zone stays inactive while its fields are filled, so its start-up code runs at
        // setActive(true) with the indicator and guns already assigned.
        z.setActive(false);
        Zone& c = z.addComponent<Zone>();
        c.focusOnTarget = indicator;
        // With guns false the zone's own fields stay unset, but gun1 and gun2 still exist, so a
        // test can check that they were left alone.
        if (guns) {
            c.gun1 = gun1;
            c.gun2 = gun2;
        }
        z.setActive(true);
        return z;
    }
    bool gunsShown() const { return gun1->activeSelf() && gun2->activeSelf(); }
    bool gunsHidden() const { return !gun1->activeSelf() && !gun2->activeSelf(); }
    bool startShown = false;  // guns start hidden unless told
    GameObject *indicator = nullptr, *gun1 = nullptr, *gun2 = nullptr;
};

TEST_F(LockOnTest, GameplayZoneShowsTheIndicatorForEnemiesInModeOneOnly) {
    GameObject& z = zone<LockOnTargetOnOff>(1, 3);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_TRUE(gunsHidden());
    GameObject& enemy = body("Enemy", "Enemy");
    // Bodies stand 100 units or more from the zone, so that they do not overlap it by themselves.
    enemy.transform().setPosition({100, 0, 0});
    GameObject& other = body("Crate");
    other.transform().setPosition({200, 0, 0});
    touch(z, other);
    frame(2);
    EXPECT_FALSE(indicator->activeSelf());
    touch(z, enemy);
    frame(2);  // shown on the steps it stays
    EXPECT_TRUE(indicator->activeSelf());
    part(z, other);  // anyone leaving hides it; the enemy still inside shows it again
    EXPECT_TRUE(indicator->activeSelf());
    part(z, enemy);
    EXPECT_FALSE(indicator->activeSelf());

    // The first zone and enemy must be gone before the mode 2 half, which puts a new zone and a
    // new enemy in the same two places.
    world.destroy(z);
    world.destroy(enemy);
    frame();
    GameObject& z2 = zone<LockOnTargetOnOff>(2, 22);
    EXPECT_TRUE(gunsShown());
    GameObject& e2 = body("Enemy2", "Enemy");
    e2.transform().setPosition({100, 0, 0});
    touch(z2, e2);
    frame(5);
    EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(LockOnTest, GunsByModeThenByGraveLevel) {
    struct Case {
        bool grave;
        int32_t mode, level;
        bool guns;        // set on the zone
        bool startShown;  // how the guns were before
        bool shown;       // after creation
    };
    // In seven rows the guns start opposite to the expected result, so the zone must have switched
    // them. The row without guns and the last two start as they must end, so there the state has
    // to survive creation. Levels 41 and 42 give opposite results in mode 3.
    const Case cases[] = {
        {false, 1, 5, true, true, false},   {false, 2, 25, true, false, true},
        {false, 3, 41, true, true, false},  {false, 3, 42, true, false, true},
        {false, 4, 61, true, false, true},  {false, 1, 5, false, true, true},
        {true, 3, 41, true, true, false},   {true, 3, 42, true, false, true},
        {true, 3, 61, true, true, true},    {true, 1, 61, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grave ? "grave" : "gameplay") + " mode " + std::to_string(c.mode) + " level " +
                     std::to_string(c.level));
        // The two inversions cancel out: a row with startShown true stores false here, and zone()
        // then activates the guns.
        startShown = !c.startShown;  // zone() starts the guns at !startShown
        if (c.grave) zone<GraveLockOnTarget>(c.mode, c.level, c.guns);
        else zone<LockOnTargetOnOff>(c.mode, c.level, c.guns);
        EXPECT_EQ(gun1->activeSelf(), c.shown);
        EXPECT_EQ(gun2->activeSelf(), c.shown);
    }
}

TEST_F(LockOnTest, GraveZoneShowsTheIndicatorInTheOddGraveLevelsOnly) {
    for (int32_t level : {41, 42}) {
        SCOPED_TRACE(level);
        GameObject& z = zone<GraveLockOnTarget>(3, level);
        GameObject& e = body("Enemy", "Enemy");
        e.transform().setPosition({100, 0, 0});
        touch(z, e);
        frame(2);
        EXPECT_EQ(indicator->activeSelf(), level == 41);
        // Clears the places at the origin and at x = 100 for the level 42 round, so that the old
        // zone and enemy cannot take part in it.
        world.destroy(z);
        world.destroy(e);
        frame();
    }
}

class ControlsTest : public CombatTest {
protected:
    ControlsTest() {
        // Starting state of a hero on land: mobile controls active, swim controls switched off.
        mobile = &world.createObject("MobileControls");
        swim = &world.createObject("SwimControls");
        swim->setActive(false);
    }
    GameObject *mobile, *swim;
};

TEST_F(ControlsTest, SwimControlsWhileInWaterAndBackOnlyOnceTheKitSaysDry) {
    GameObject& hero = body("Hero", "Player");
    auto& kit = hero.addComponent<SwimmingAction>();
    auto& s = hero.addComponent<SwimCheck>();
    s.MobileControls = mobile;
    s.SwimControls = swim;
    GameObject& lake1 = body("Lake1", "Water");
    GameObject& lake2 = body("Lake2", "Water");
    GameObject& pond = body("Pond");
    lake1.transform().setPosition({100, 0, 0});
    lake2.transform().setPosition({200, 0, 0});
    pond.transform().setPosition({300, 0, 0});
    // The pond has no Water tag, so entering it must leave the land controls up.
    touch(hero, pond);
    frame(2);
    EXPECT_TRUE(mobile->activeSelf());
    touch(hero, lake1);
    touch(hero, lake2);
    frame(2);
    EXPECT_FALSE(mobile->activeSelf());
    EXPECT_TRUE(swim->activeSelf());
    part(hero, lake1);  // still in the other water
    EXPECT_TRUE(kit.isSwimming);
    EXPECT_TRUE(swim->activeSelf());
    // Leaving something that is not water must not end the swim while the hero is still in lake2.
    part(hero, pond);
    EXPECT_TRUE(swim->activeSelf());
    part(hero, lake2);
    EXPECT_FALSE(kit.isSwimming);
    EXPECT_TRUE(mobile->activeSelf());
    EXPECT_FALSE(swim->activeSelf());
}

TEST_F(ControlsTest, ClimbingHidesTheLandControlsAndModeTwoGetsTheFireButtonBack) {
    for (int32_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        LevelManager::levelMode = mode;
        // These three are new in each round, but mobile is shared: the mode 2 round starts with it
        // visible because ClimbEnd() showed it again in the mode 1 round.
        GameObject& pause = world.createObject("Pause");
        GameObject& fire = world.createObject("Fire");
        GameObject& jump = world.createObject("JumpClimb");
        jump.setActive(false);
        GameObject& hero = world.createObject("Hero");
        auto& climb = hero.addComponent<ClimbingAction>();
        climb.MobileControlsOff = mobile;
        climb.pausebtn = &pause;
        climb.Firebtn = &fire;
        climb.JumpClimb = &jump;
        climb.ClimbBegin();
        EXPECT_TRUE(climb.isClimbing);
        EXPECT_FALSE(mobile->activeSelf());
        EXPECT_FALSE(pause.activeSelf());
        EXPECT_FALSE(fire.activeSelf());
        EXPECT_TRUE(jump.activeSelf());
        climb.ClimbEnd();
        EXPECT_TRUE(mobile->activeSelf());
        EXPECT_TRUE(pause.activeSelf());
        EXPECT_FALSE(jump.activeSelf());
        EXPECT_EQ(fire.activeSelf(), mode == 2);
        world.destroy(hero);
        frame();
    }
}

TEST_F(ControlsTest, HealthItemVanishesForAHeroAtNinetyFiveOrMore) {
    // The limit of 95 is inclusive: 95 and 100 make the item vanish, 94.9 leaves it.
    for (float health : {95.f, 94.9f, 100.f}) {
        SCOPED_TRACE(health);
        setCharacter(1);
        GameObject& h0 = body("Hero0", "Player");
        GameObject& h1 = body("Hero1", "Player");
        h0.addComponent<ThirdPersonController>();
        auto& kit = h1.addComponent<ThirdPersonController>();
        kit.currentHealth = health;
        GameObject& item = body("HealthItem");
        item.transform().setPosition({30, 0, 0});
        // The item is read through a plain reference after the touch, so vanishing here means
        // deactivated, not destroyed.
        item.addComponent<HealthDisappear>().Players = {&h0, &h1};
        frame();
        hit(item, "Enemy");
        EXPECT_TRUE(item.activeSelf());
        touch(h1, item);
        EXPECT_EQ(item.activeSelf(), health < 95.f);
        world.destroy(h0);
        world.destroy(h1);
        world.destroy(item);
        frame();
    }
}

}  // namespace
}  // namespace rc::test
