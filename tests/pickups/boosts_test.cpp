/*
 * Follows timed power-ups from the hero's contact to their end: a boost offered through a prompt,
 * a pad that boosts at once, and a shield that removes enemy bullets. Both boosts write the same
 * runSpeed on the hero's controller, 30 while running and 4 afterwards, so their overlaps are
 * tested as well. The waits are placed just before and just after each expected end.
 */
#include "pickups/speed_boost.h"
#include "pickups/shield_protection.h"
#include "pickups/shield_stop.h"

#include "flow/new_game_controller.h"
#include "tests/common/play_fixture.h"

namespace rc::test {
namespace {

class BoostTest : public PlayTest {
protected:
    BoostTest() {
        GameObject& gc = obj("GameController", false);
        ctl = &gc.addComponent<NewGameController>();
        ctl->Active_Player = hero;
        world.store().setInt("CurrentItemInPlay", 1);
    }
    template <class B>
    B& boost(const std::string& name) {
        GameObject& o = trigger(name);
        B& b = o.addComponent<B>();
        b.GCScript = ctl;
        // Two effects are supplied so that the stored CurrentItemInPlay of 1 has to select the
        // second; a boost that took the first would fail the BurnEffect check.
        b.BurnEffects = {&obj(name + "Fx0", false), &obj(name + "Fx1", false)};
        return b;
    }
    NewGameController* ctl = nullptr;
};

TEST_F(BoostTest, ThePromptedBoostRunsTenSecondsThenIsGone) {
    SpeedboostSurprise& b = boost<SpeedboostSurprise>("Boost");
    b.BoostSpeedPanel = &obj("BoostPrompt", false);
    // These Refs outlive the boost: its object is destroyed at the end, after which b must not be
    // touched.
    Ref<GameObject> self = &b.gameObject();
    Ref<GameObject> fx = b.BurnEffects[1];
    frame();
    EXPECT_EQ(b.BurnEffect.get(), b.BurnEffects[1].get());

    touch(*hero, b.gameObject());
    EXPECT_TRUE(b.BoostSpeedPanel->activeSelf());
    EXPECT_FALSE(b.getComponent<BoxCollider>()->enabled());
    b.skipboost();  // declined: the offer comes back on the next contact
    EXPECT_FALSE(b.BoostSpeedPanel->activeSelf());
    EXPECT_TRUE(b.getComponent<BoxCollider>()->enabled());

    touch(*hero, b.gameObject());
    b.BoostSpeed();
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_FLOAT_EQ(controller->runSpeed, 30);
    EXPECT_FALSE(b.BoostSpeedPanel->activeSelf());
    EXPECT_TRUE(b.BurnEffect->activeSelf());
    // The end is bracketed: still 30 at 9.9 s, back to 4 by 10.1 s.
    waitReal(9.9);
    EXPECT_FLOAT_EQ(controller->runSpeed, 30);
    waitReal(0.2);
    EXPECT_FLOAT_EQ(controller->runSpeed, 4);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_FALSE(self);
}

TEST_F(BoostTest, ThePadBoostsAtOnceAndTheFirstEndSwitchesItOff) {
    Speedboostkrao& pad = boost<Speedboostkrao>("Pad");
    frame();
    touch(*hero, pad.gameObject());
    EXPECT_FLOAT_EQ(controller->runSpeed, 30);
    EXPECT_TRUE(pad.BurnEffect->activeSelf());
    waitReal(2);
    part(*hero, pad.gameObject());
    // This boost starts about 2 s later, so its own end is also about 2 s later. At the moment
    // checked only the first has run out, yet the speed is normal and the pad is off.
    touch(*hero, pad.gameObject());  // still live: a second boost with its own end
    waitReal(3.5);                   // 5.5 s after the first contact
    EXPECT_FLOAT_EQ(controller->runSpeed, 4);
    EXPECT_FALSE(pad.gameObject().activeSelf());
    EXPECT_FALSE(pad.BurnEffect->activeSelf());
}

TEST_F(BoostTest, ABoostThatEndsSetsTheNormalSpeedEvenWhenAnotherBegan) {
    SpeedboostSurprise& prompted = boost<SpeedboostSurprise>("Boost");
    Speedboostkrao& pad = boost<Speedboostkrao>("Pad");
    frame();
    prompted.BoostSpeed();
    waitReal(8);
    touch(*hero, pad.gameObject());  // would last until 13.5 s
    // The prompted boost ends at 10 s and resets the speed although the pad's boost is still
    // running; the pad itself stays active at 10.2 s.
    waitReal(2.2);
    EXPECT_FLOAT_EQ(controller->runSpeed, 4);
    EXPECT_TRUE(pad.gameObject().activeSelf());
}

TEST_F(BoostTest, TheShieldSwallowsEnemyBulletsForNineAndAHalfSeconds) {
    GameObject& pickup = trigger("ShieldPickup");
    auto& sp = pickup.addComponent<Shield_Protection>();
    GameObject& mine = trigger("Shield1");
    mine.addComponent<Shield_Stop>();
    mine.setActive(false);
    sp.Players = {&obj("Other"), hero};
    // The hero and his shield both sit at index 1, matching the item number stored by the
    // fixture's constructor.
    sp.Shields = {&obj("Shield0", false), &mine};
    frame();
    EXPECT_EQ(sp.Shield.get(), &mine);
    EXPECT_EQ(sp.Player.get(), hero);

    touch(*hero, pickup);
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_TRUE(mine.activeSelf());
    // The two objects differ in tag, and just the one tagged Goli is destroyed by the shield.
    Ref<GameObject> bullet = &trigger("Bullet", "Goli");
    Ref<GameObject> rocket = &trigger("Rocket", "Rocket");
    touch(*bullet, mine);
    touch(*rocket, mine);
    EXPECT_FALSE(bullet);
    EXPECT_TRUE(rocket);
    waitReal(9.3);
    EXPECT_TRUE(mine.activeSelf());
    waitReal(0.2);
    EXPECT_FALSE(mine.activeSelf());
}

}  // namespace
}  // namespace rc::test
