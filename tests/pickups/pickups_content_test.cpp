// What the gameplay scene holds of the pickups: one surprise button and box,
// level 9's power-ups and coins where a hero can reach them, the heroes'
// coin pickup and the balance display.
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flow/level_handler.h"
#include "flow/new_game_controller.h"
#include "kits/minimap/minimap.h"
#include "pickups/check_rewrded.h"
#include "pickups/get_coins.h"
#include "pickups/health_refill_container.h"
#include "pickups/poison_on_off.h"
#include "pickups/shield_protection.h"
#include "pickups/shield_stop.h"
#include "pickups/speed_boost.h"
#include "pickups/suitcaseget.h"
#include "pickups/surprise_box.h"
#include "pickups/surprise_things.h"
#include "missions/find_distance.h"
#include "tests/common/content_scene.h"

namespace rc::test {
namespace {

// Loads the real gameplay content and checks the wiring the pickups depend on: references, tags,
// triggers and starting states. Time is not advanced in the tests themselves; the behaviour is
// covered by tests that build their own objects.
class PickupsContentTest : public ContentSceneTest {
protected:
    // Hides the base template of the same name, fixing the scene and the controller type so that
    // tests give just a level number.
    NewGameController& play(int32_t level) { return ContentSceneTest::play<NewGameController>("GamePlay", level); }
    /// The one T under `level`.
    template <class T>
    T* one(GameObject& level) {
        auto found = level.getComponentsInChildren<T>(true);
        // A non-fatal check, because googletest's ASSERT macros cannot be used in a function that
        // returns a value. With none found the result is null, so callers assert on the pointer
        // before using it.
        EXPECT_EQ(found.size(), 1u) << T::kTypeName;
        return found.empty() ? nullptr : found[0];
    }
    /// Its trigger is on its own object, centred on it, and it lies 10 to 100 from the spawn.
    void reachable(GameObject& o, const Vec3& spawn) {
        SCOPED_TRACE(o.name());
        auto* col = o.getComponent<Collider>();
        // Being fatal, this leaves only the helper: the test goes on with its next object after a
        // missing collider.
        ASSERT_TRUE(col);
        EXPECT_TRUE(col->isTrigger);
        // With no offset the object's position is also the middle of its trigger, so the distance
        // measured below is the distance to the pickup.
        EXPECT_EQ(col->center, Vec3{0.f});
        const float d = glm::distance(o.transform().position(), spawn);
        EXPECT_GE(d, 10.f);
        EXPECT_LE(d, 100.f);
    }
};

TEST_F(PickupsContentTest, OneSurpriseButtonAndOneDroppedBox) {
    play(1);
    auto boxes = all<Surprise_Box>();
    ASSERT_EQ(boxes.size(), 1u);
    GameObject& b = boxes[0]->gameObject();
    EXPECT_TRUE(b.activeInHierarchy());
    auto* button = b.getComponent<Button>();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->interactable);
    // Exactly one click entry, so that a press calls SurpriseBox once, and on this same object.
    ASSERT_EQ(button->onClick.size(), 1u);
    EXPECT_EQ(button->onClick[0].op, "SurpriseBox");
    EXPECT_EQ(button->onClick[0].target.get(), &b);

    auto things = all<Surprise_things>();
    ASSERT_EQ(things.size(), 1u);
    GameObject& down = things[0]->gameObject();
    // The button and the dropped box refer to each other: the button's component drops this box,
    // and the box makes that button pressable again.
    EXPECT_EQ(boxes[0]->SurpriseBOxDown.get(), &down);
    EXPECT_FALSE(down.activeSelf());
    ASSERT_TRUE(down.getComponent<Collider>());
    EXPECT_TRUE(down.getComponent<Collider>()->isTrigger);
    EXPECT_FALSE(down.getComponent<Rigidbody>());
    EXPECT_EQ(things[0]->SurpriseButton.get(), &b);
    // Each reference must be set and its object hidden. The && tests the Ref first, so an unset
    // one fails the check without being dereferenced.
    for (const Ref<GameObject>* s : {&things[0]->HealthFull, &things[0]->SpeedBooster, &things[0]->CoinGold,
                                     &things[0]->SurpriseCar, &things[0]->Shield, &things[0]->SurpriseBoxPanel})
        EXPECT_TRUE(*s && !(*s)->activeInHierarchy());
}

TEST_F(PickupsContentTest, EveryHeroCollectsCoinsAndTheSceneShowsTheBalance) {
    NewGameController& c = play(1);
    for (const Ref<GameObject>& h : c.PlayerFromIAP) {
        SCOPED_TRACE(h->name());
        auto* g = h->getComponent<Get_coins>();
        ASSERT_TRUE(g);
        // Both icons must exist and start hidden, since they are shown on a pickup and hidden
        // again when it pays.
        EXPECT_TRUE(g->coin_image && !g->coin_image->activeSelf());
        EXPECT_TRUE(g->Dollar_image && !g->Dollar_image->activeSelf());
        // Without a collider of his own the hero would never make contact with a coin.
        EXPECT_TRUE(h->getComponent<Collider>());
    }
    ASSERT_EQ(all<Check_Rewrded>().size(), 1u);
    EXPECT_TRUE(all<Check_Rewrded>()[0]->Reward_Text);
}

TEST_F(PickupsContentTest, LevelNineHoldsOneOfEachPowerUpAndTwoCoinsAndTwoDollars) {
    NewGameController& c = play(9);
    // Levels is indexed from zero, so level 9 is entry 8.
    GameObject& level = *c.Levels[8];
    ASSERT_TRUE(level.activeSelf());
    // The level's own spawn point is the origin for the reach checks below, for power-ups and
    // coins alike.
    const Vec3 spawn = level.getComponent<Level_Handler>()->SpawnPoint->transform().position();

    auto* boost = one<SpeedboostSurprise>(level);
    auto* pad = one<Speedboostkrao>(level);
    auto* shield = one<Shield_Protection>(level);
    auto* station = one<HealthRefillContainer>(level);
    auto* arrow = one<Find_Distance>(level);
    ASSERT_TRUE(boost && pad && shield && station && arrow);
    for (Component* p : std::initializer_list<Component*>{boost, pad, shield, station}) reachable(p->gameObject(), spawn);
    // Tested through the hierarchy, so a panel passes whether it is switched off itself or sits
    // under a parent that is.
    EXPECT_FALSE(boost->BoostSpeedPanel->activeInHierarchy());
    EXPECT_EQ(boost->GCScript.get(), &c);
    EXPECT_EQ(pad->GCScript.get(), &c);
    EXPECT_FALSE(station->HealthEnergizer->activeInHierarchy());
    EXPECT_FALSE(station->EnoughHealth->activeInHierarchy());
    // The station switches this camera off for its cut-scene and on again afterwards, so it must
    // be the one the controller uses for play.
    EXPECT_EQ(station->PlayerCam.get(), c.Env_Camera.get());
    // Shields are chosen by the index of the hero in play, so the list needs one entry per hero.
    ASSERT_EQ(shield->Shields.size(), c.PlayerFromIAP.size());
    for (const Ref<GameObject>& s : shield->Shields) {
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->activeSelf());
        EXPECT_TRUE(s->getComponent<Shield_Stop>());
        ASSERT_TRUE(s->getComponent<Collider>());
        EXPECT_TRUE(s->getComponent<Collider>()->isTrigger);
    }
    EXPECT_FALSE(arrow->Arrow_Model->activeInHierarchy());
    EXPECT_TRUE(arrow->car);

    for (const char* tag : {"coin", "Dollar"}) {
        SCOPED_TRACE(tag);
        int n = 0;
        // Walks the colliders under the level, so a tagged object without a collider is not
        // counted and the total falls short of two.
        for (Collider* col : level.getComponentsInChildren<Collider>(true))
            if (col->gameObject().compareTag(tag)) {
                ++n;
                reachable(col->gameObject(), spawn);
            }
        EXPECT_EQ(n, 2);
    }
}

TEST_F(PickupsContentTest, LevelEightIsTheSuitcaseInItsSwitchingPoison) {
    NewGameController& c = play(8);
    GameObject& level = *c.Levels[7];
    auto* s = one<Suitcaseget>(level);
    auto* cycle = one<PoisonOnOff>(level);
    ASSERT_TRUE(s && cycle);
    // Taking the suitcase deactivates the bag; keeping it a separate object leaves the trigger's
    // own object active.
    EXPECT_NE(s->suitcasebag.get(), &s->gameObject());
    EXPECT_TRUE(s->getComponent<Collider>() && s->getComponent<Collider>()->isTrigger);
    EXPECT_FALSE(s->Enemies->activeSelf());
    EXPECT_TRUE(s->poison->compareTag("Poison"));
    // The poison area starts switched on, matching the cycle's first phase.
    EXPECT_TRUE(s->poison->activeInHierarchy());
    EXPECT_EQ(cycle->PoisonLevel.get(), s->poison.get());
    // If the cycle sat on the area itself, switching the area off would also deactivate the object
    // the cycle runs on.
    EXPECT_NE(&cycle->gameObject(), s->poison.get());
    EXPECT_TRUE(cycle->gameObject().activeInHierarchy());
    auto* marker = s->PoisonIcon->getComponent<MiniMapMarker>();
    ASSERT_TRUE(marker);
    // The map marker must point at the same area that the suitcase destroys, or it would stay
    // behind on the map.
    EXPECT_EQ(marker->target.get(), s->poison.get());
}

TEST_F(PickupsContentTest, DroppedCoinsAreTaggedCoin) {
    ContentErrors errors;
    // Loaded straight from the content, with no scene or level started.
    TemplateRef coins = content.loadTemplate("templates/gameplay/coins.json", errors);
    ASSERT_TRUE(coins);
    ASSERT_EQ(coins.root->childCount(), 3u);
    for (GameObject* coin : coins.root->children()) {
        // The tag is what the collector reacts to. At 10 a coin, the three children are worth 30
        // together.
        EXPECT_TRUE(coin->compareTag("coin"));
        EXPECT_TRUE(coin->getComponent<Collider>() && coin->getComponent<Collider>()->isTrigger);
    }
}

}  // namespace
}  // namespace rc::test
