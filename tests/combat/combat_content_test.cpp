// The combat parts of the real gameplay scene: what the heroes carry, the fire
// button's bindings, the shoulder gun's bullets, the power buttons and the two
// kinds of enemies.
#include "combat/bullet_damage.h"
#include "combat/hit_zones.h"
#include "combat/lock_on_zones.h"
#include "combat/parical_health.h"
#include "combat/press_limiters.h"
#include "combat/shoulder_fire.h"
#include "combat/special_powers.h"
#include "combat/steered_movers.h"
#include "combat/swim_check.h"
#include "engine/scene/content_library.h"
#include "engine/ui/button.h"
#include "kits/character/enemy_ai.h"
#include "kits/character/swimming_action.h"
#include "tests/combat/combat_fixture.h"

namespace rc::test {
namespace {

// Runs the checks against the content directory of the game instead of objects made in code. The
// base constructor has registered the types by the time `content` is built, and `content` is
// destroyed before the world it refers to.
class CombatContentTest : public CombatTest {
protected:
    // Loads the scene, steps two frames and turns each content error into a test failure of its
    // own, so one run lists them all. Call it first in a test: the controller and the scene's
    // objects are there only afterwards.
    NewGameController& open() {
        EXPECT_TRUE(world.scenes().load("GamePlay"));
        frame(2);
        for (const ContentError& e : content.lastSceneErrors()) ADD_FAILURE() << e.text();
        auto* c = world.findComponent<NewGameController>();
        EXPECT_TRUE(c);
        return *c;
    }
    // Gives the position of the first component that is a T or derives from it. With none it gives
    // the component count, which is larger than any real position, so a missing component sorts
    // last.
    template <class T>
    static size_t indexOf(const GameObject& o) {
        for (size_t i = 0; i < o.components().size(); ++i)
            if (dynamic_cast<T*>(o.components()[i].get())) return i;
        return o.components().size();
    }
    ContentLibrary content{world, RC_CONTENT_DIR};
};

// Each hero is checked for its own parts and for references to the shared controls, which must be
// the very objects the controller holds.
TEST_F(CombatContentTest, HeroesCarryTheirCombatPartsAndAimingPoints) {
    NewGameController& c = open();
    ASSERT_EQ(c.PlayerFromIAP.size(), 6u);
    for (auto& h : c.PlayerFromIAP) {
        SCOPED_TRACE(h->name());
        EXPECT_TRUE(h->getComponent<Bullet_Damage>());
        // The swimming action has to come before its check in the component list. A missing
        // SwimmingAction fails here too, as its index would be the component count; a missing
        // SwimCheck would pass and is caught by the assertion below.
        EXPECT_LT(indexOf<SwimmingAction>(*h), indexOf<SwimCheck>(*h));
        auto* swim = h->getComponent<SwimCheck>();
        ASSERT_TRUE(swim);
        EXPECT_EQ(swim->MobileControls.get(), c.MobileControls.get());
        EXPECT_EQ(swim->SwimControls.get(), c.SwimControls.get());
        auto* climb = h->getComponent<ClimbingAction>();
        ASSERT_TRUE(climb && climb->JumpClimb);
        EXPECT_EQ(climb->Firebtn.get(), c.player_fire_btn.get());
        EXPECT_EQ(climb->pausebtn.get(), c.Pausebtn.get());
        EXPECT_FALSE(climb->JumpClimb->activeSelf());
        // CharacterStatus belongs to the action-RPG enemies, while a hero's health is kept by
        // another component.
        EXPECT_FALSE(h->getComponent<CharacterStatus>());
        auto zones = h->getComponentsInChildren<LockOnTargetOnOff>(true);
        ASSERT_EQ(zones.size(), 1u);
        auto* ball = zones[0]->getComponent<SphereCollider>();
        ASSERT_TRUE(ball);
        EXPECT_TRUE(ball->isTrigger);
        // Only an upper limit is checked, so the scene may use a smaller ball without breaking the
        // test.
        EXPECT_LT(ball->radius, 30.f);
        EXPECT_TRUE(zones[0]->focusOnTarget && zones[0]->gun1 && zones[0]->gun2);
        for (const char* tag : {"ArmPower", "FootPower", "mloc1", "BulletLocation1", "BulletLocation2",
                                "ShoulderBulletLocation"}) {
            SCOPED_TRACE(tag);
            int found = 0;
            // Adds one for each direct child with the tag; points nested deeper are not counted.
            // Exactly one is wanted, so both a missing point and a duplicate fail.
            for (GameObject* child : h->children()) found += child->compareTag(tag);
            EXPECT_EQ(found, 1);
        }
    }
}

// The order of the two bindings matters: the shot is bound first and the lock second. Both are
// stored as method names, so renaming either method means changing the scene content as well.
TEST_F(CombatContentTest, FireButtonFiresTheShoulderGunThenLocksItself) {
    NewGameController& c = open();
    ASSERT_TRUE(c.player_fire_btn);
    EXPECT_TRUE(c.player_fire_btn->getComponent<FireBtn_delay>());
    auto* b = c.player_fire_btn->getComponent<Button>();
    ASSERT_TRUE(b);
    // The size is asserted before the entries are read, since indexing past the end of the list
    // would be undefined.
    ASSERT_EQ(b->onClick.size(), 2u);
    EXPECT_EQ(b->onClick[0].op, "FireShoulderBullet");
    EXPECT_TRUE(b->onClick[0].target->getComponent<ShoulderFire>());
    EXPECT_EQ(b->onClick[1].op, "use_delay");
    EXPECT_EQ(b->onClick[1].target.get(), c.player_fire_btn.get());

    auto guns = world.findComponents<ShoulderFire>();
    ASSERT_EQ(guns.size(), 1u);
    // There are as many bullet templates as heroes in PlayerFromIAP, which the hero test also
    // fixes at six.
    ASSERT_EQ(guns[0]->ShootParticles.size(), 6u);
    for (const TemplateRef& t : guns[0]->ShootParticles) {
        ASSERT_TRUE(t);
        // Enemy hit zones react to this tag and ignore others such as "Rocket", so a bullet with
        // another tag would fly through without harm.
        EXPECT_TRUE(t.root->compareTag("E_Plane"));
        auto* mover = t.root->getComponent<ShoulderBall_Move>();
        ASSERT_TRUE(mover);
        EXPECT_EQ(mover->move_speed, 80);
        auto* body = t.root->getComponent<Rigidbody>();
        ASSERT_TRUE(body);
        EXPECT_FLOAT_EQ(body->mass, 1.f);
        // With no drag and no gravity, physics neither slows the ball nor pulls it down.
        EXPECT_FLOAT_EQ(body->drag, 0.f);
        EXPECT_FALSE(body->useGravity);
        auto* ball = t.root->getComponent<SphereCollider>();
        ASSERT_TRUE(ball);
        EXPECT_TRUE(ball->isTrigger);
        EXPECT_LE(ball->radius, 0.25f);
    }
}

TEST_F(CombatContentTest, PowerButtonsShowForTheCharacterInPlayAndPassTheirIndex) {
    open();
    auto powers = world.findComponents<Special_Powers>();
    ASSERT_EQ(powers.size(), 1u);
    // Takes the addresses of the two lists, so arm and foot buttons go through the same checks
    // without being copied.
    for (auto* list : {&powers[0]->ArmPower_btns, &powers[0]->FootPower_btns}) {
        ASSERT_EQ(list->size(), 4u);
        for (int32_t i = 0; i < 4; ++i) {
            GameObject* o = (*list)[static_cast<size_t>(i)].get();
            ASSERT_TRUE(o);
            // No character has been stored in this test, and the button shown is the first one in
            // each list.
            EXPECT_EQ(o->activeSelf(), i == 0);  // hidden but for the character in play
            auto* b = o->getComponent<Button>();
            ASSERT_TRUE(b && b->onClick.size() == 1u);
            // The bound argument must equal the button's place in the list. A binding copied from
            // a neighbour without changing it would pass on the wrong index.
            EXPECT_EQ(b->onClick[0].arg, Value(i));
        }
    }
}

// Levels are split by index: 0 to 19 use kit enemies with a hit zone, 20 to 39 use enemies with
// CharacterStatus. The trace adds one, so index 19 is reported as level 20.
TEST_F(CombatContentTest, ModeOneEnemiesHaveHitZonesModeTwoEnemiesAreActionRpg) {
    NewGameController& c = open();
    for (size_t i = 0; i < 40; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        for (auto* ai : c.Levels[i]->getComponentsInChildren<EnemyAIController>(true)) {
            // The level's own enemies; groups that missions reveal keep theirs.
            if (ai->gameObject().parent() == c.Levels[i].get()) {
                // Only enemies placed directly under the level are held to the split. Kit enemies
                // nested deeper may appear in later levels, but the hit zone checks below still
                // apply to them.
                EXPECT_LT(i, 20u);
            }
            // Shots are taken by this child and not by the enemy's root, so an enemy without it
            // could not be shot.
            GameObject* zone = ai->gameObject().findChild("HitZone");
            ASSERT_TRUE(zone);
            EXPECT_TRUE(zone->getComponent<dec_heatlh>());
        }
        for (auto* s : c.Levels[i]->getComponentsInChildren<CharacterStatus>(true)) {
            EXPECT_GE(i, 20u);
            GameObject& e = s->gameObject();
            // Unlike the kit enemies, these take hits on their own object, which is why the
            // trigger collider is looked for there and not on a child.
            EXPECT_TRUE(e.getComponent<parical_health>());
            // All three templates are needed: without a death body the death is only logged, and
            // neither the kill nor the coins follow.
            EXPECT_TRUE(s->deathBody && s->DeathParticle && s->Coins);
            EXPECT_EQ(s->DeathParticle.root->name(), "EnemyDeathFx");
            auto* trigger = e.getComponent<Collider>();
            ASSERT_TRUE(trigger);
            EXPECT_TRUE(trigger->isTrigger);
        }
    }
}

}  // namespace
}  // namespace rc::test
