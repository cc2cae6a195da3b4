/*
 * Covers what the hero picks up for money or for the mission: coins and dollars that pay into the
 * stored Score after a delay, a remover that takes coins without paying, a text that mirrors the
 * balance, and a suitcase and poison area. Contacts are forced through the physics world, and time
 * is then advanced to see when the store and the active flags change. Score in the store is the
 * link between the collecting side and the display.
 */
#include "pickups/check_rewrded.h"
#include "pickups/get_coins.h"
#include "pickups/hazana_pick_demo.h"
#include "pickups/poison_on_off.h"
#include "pickups/suitcaseget.h"

#include <limits>

#include "engine/ui/text.h"
#include "kits/minimap/minimap.h"
#include "tests/common/play_fixture.h"

namespace rc::test {
namespace {

class CoinsTest : public PlayTest {
protected:
    CoinsTest() {
        coins = &hero->addComponent<Get_coins>();
        coins->coin_image = &obj("CoinIcon", false);
        coins->Dollar_image = &obj("DollarIcon", false);
        // Runs one frame so that the collector is set up before a test sends it a contact.
        frame();
    }
    Get_coins* coins = nullptr;
};

TEST_F(CoinsTest, ACoinAndADollarInOneFramePayTwentyAfterOnePointOneSeconds) {
    world.store().setInt("Score", 40);
    Ref<GameObject> coin = &trigger("Coin", "coin");
    Ref<GameObject> dollar = &trigger("Dollar", "Dollar");
    // Both contacts are queued before a single physics step, so the two payouts overlap. Calling
    // touch twice would not guarantee that they fall into the same step.
    world.physics().forceContactBegin(*heroBody, *coin->getComponent<Collider>());
    world.physics().forceContactBegin(*heroBody, *dollar->getComponent<Collider>());
    physicsStep();
    EXPECT_FALSE(coin);
    EXPECT_FALSE(dollar);
    EXPECT_TRUE(coins->coin_image->activeSelf());
    EXPECT_TRUE(coins->Dollar_image->activeSelf());
    waitReal(1.0);
    EXPECT_EQ(score(), 40);  // the balance lives in the store only, paid late
    waitReal(0.1);
    // 40 plus 10 for the coin and 10 for the dollar; neither payout may overwrite the other.
    EXPECT_EQ(score(), 60);
    EXPECT_FALSE(coins->coin_image->activeSelf());
    EXPECT_FALSE(coins->Dollar_image->activeSelf());
}

TEST_F(CoinsTest, OtherTagsAreLeftAlone) {
    Ref<GameObject> rock = &trigger("Rock", "Enemy");
    touch(*hero, *rock);
    waitReal(1.2);
    EXPECT_TRUE(rock);
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(coins->coin_image->activeSelf());
}

TEST_F(CoinsTest, ACoinTouchedByTwoOfTheHerosCollidersPaysOnce) {
    // A second collider on the hero makes one coin report two contacts in the same step. The
    // balance must end at 10, not 20.
    auto& feet = hero->addComponent<SphereCollider>();
    feet.isTrigger = true;
    GameObject& coin = trigger("Coin", "coin");
    world.physics().forceContactBegin(*heroBody, *coin.getComponent<Collider>());
    world.physics().forceContactBegin(feet, *coin.getComponent<Collider>());
    physicsStep();
    waitReal(1.2);
    EXPECT_EQ(score(), 10);
}

TEST_F(CoinsTest, TheBalanceSaturatesAtTheTopOfTheRange) {
    // Five below the maximum, so adding 10 would overflow int32_t; the balance has to stop at the
    // maximum instead.
    world.store().setInt("Score", std::numeric_limits<int32_t>::max() - 5);
    touch(*hero, trigger("Coin", "coin"));
    waitReal(1.2);
    EXPECT_EQ(score(), std::numeric_limits<int32_t>::max());
}

TEST_F(CoinsTest, TheCoinRemoverTakesCoinsWithoutPaying) {
    GameObject& remover = trigger("Remover");
    remover.addComponent<HazanaPickDemo>();
    Ref<GameObject> coin = &trigger("Coin", "coin");
    Ref<GameObject> dollar = &trigger("Dollar", "Dollar");
    // The remover makes the contact here, not the hero. It destroys the coin but leaves the
    // dollar, and the wait is long enough for a delayed payout to have shown up.
    touch(remover, *coin);
    touch(remover, *dollar);
    waitReal(1.2);
    EXPECT_FALSE(coin);
    EXPECT_TRUE(dollar);
    EXPECT_EQ(score(), 0);
}

TEST_F(CoinsTest, TheBalanceDisplayFollowsTheStoreWithinOneFrame) {
    auto& display = obj("Display").addComponent<Check_Rewrded>();
    display.Reward_Text = &obj("Text").addComponent<Text>();
    frame();
    EXPECT_EQ(display.Reward_Text->text, "0");
    world.store().setInt("Score", 1234);
    frame();
    EXPECT_EQ(display.Reward_Text->text, "1234");
}

class SuitcaseTest : public PlayTest {};

TEST_F(SuitcaseTest, TakingTheSuitcaseWakesTheEnemiesAndClearsThePoisonOnce) {
    GameObject& s = trigger("Suitcase");
    auto& suitcase = s.addComponent<Suitcaseget>();
    suitcase.Enemies = &obj("Enemies", false);
    suitcase.suitcasebag = &obj("Bag");
    Ref<GameObject> poison = &trigger("Poison", "Poison");
    suitcase.poison = poison;
    GameObject& icon = obj("PoisonIcon");
    // Kept as a Ref because the marker may itself be gone after the contact; the check below
    // accepts either a missing marker or one without a target.
    Ref<MiniMapMarker> marker = &icon.addComponent<MiniMapMarker>();
    marker->target = poison;
    suitcase.PoisonIcon = &icon;
    frame();

    touch(trigger("Enemy", "Enemy"), s);
    EXPECT_FALSE(suitcase.Enemies->activeSelf());
    touch(*hero, s);
    EXPECT_TRUE(suitcase.Enemies->activeSelf());
    EXPECT_FALSE(suitcase.suitcasebag->activeSelf());
    EXPECT_FALSE(marker && marker->target);  // the map drops a marker without a target
    EXPECT_FALSE(poison);
    part(*hero, s);
    // The poison reference is dead by now, so this second contact must cope with a destroyed
    // object and leave the enemies awake.
    touch(*hero, s);  // everything is gone already
    EXPECT_TRUE(suitcase.Enemies->activeSelf());
}

TEST_F(SuitcaseTest, ThePoisonIsOnThreeSecondsThenOffThreeAndOnSixInTurn) {
    GameObject& area = obj("Poison");
    auto& cycle = obj("PoisonSwitch").addComponent<PoisonOnOff>();
    cycle.PoisonLevel = &area;
    struct Sample {
        // Seconds since the start of the test, not since the previous sample.
        double at;
        bool on;
    };
    double now = 0;
    // The samples sit 0.1 s either side of each switch: on until 3, off until 6, on until 12, off
    // until 15, on until 21. Only the first on-phase is three seconds long; the later ones last
    // six.
    for (Sample s : {Sample{0.1, true}, {2.9, true}, {3.1, false}, {5.9, false}, {6.1, true}, {11.9, true},
                     {12.1, false}, {14.9, false}, {15.1, true}, {20.9, true}, {21.1, false}}) {
        // Turns the absolute sample time into the remaining wait, for example 3.1 - 2.9 = 0.2 s.
        waitReal(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(area.activeSelf(), s.on);
    }
}

}  // namespace
}  // namespace rc::test
