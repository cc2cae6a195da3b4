// Character selection: opening, browsing, buying with coins, Play, the free-coins
// panels, and the hand hints that lead through the showcase forms.
#include <limits>

#include "engine/ui/text.h"
#include "frontend/hand_hints.h"
#include "frontend/inapppurchase11.h"
#include "tests/flow/flow_fakes.h"
#include "tests/frontend/frontend_helpers.h"

namespace rc::test::flow {
namespace {

// Builds the selection screen from code. Ownership, coins and the choice live in the store, while
// the screen's own state is in the component, so a test prepares both and then runs a frame to
// open the screen.
class CharacterSelectionTest : public FlowTest {
protected:
    GameObject& hidden(const std::string& name) { return hiddenObject(world, name); }
    // The state is set before the Text is added, so a hidden text never has an active moment.
    Text& textObject(const std::string& name, bool active) {
        GameObject& o = world.createObject(name);
        o.setActive(active);
        return o.addComponent<Text>();
    }
    /// The screen with characters of these names and prices; it starts on the next frame.
    inapppurchase11& shop(const std::vector<std::string>& names, const std::vector<int32_t>& prices) {
        // Fields can be filled after the component is added because its start waits for the next
        // frame. Tests use the same gap to change values such as currentItem or BuyItem.
        inapppurchase11& s = world.createObject("ShopController").addComponent<inapppurchase11>();
        // The object names matter: the store key for ownership is "item" followed by the name.
        for (const std::string& n : names) {
            s.items.push_back(&hidden(n));
            s.Info_panel.push_back(&hidden("Info" + n));
        }
        // Copied as given, without matching the number of names, so a test can pass a list that is
        // too short.
        s.Prices = prices;
        s.price = &textObject("Price", true);
        // Starts hidden while the price starts shown, the reverse of what an owned character
        // needs. Opening therefore has to switch both.
        s.select_txt = &textObject("Selected", false);
        s.TotalCoins = &textObject("Coins", true);
        s.Left_btn = &world.createObject("Left");
        s.Right_btn = &world.createObject("Right");
        s.BuyButton = &world.createObject("Buy");
        s.PlayButton = &world.createObject("Play");
        s.ILock = &world.createObject("Lock");
        s.Buy_canvas = &hidden("BuyCanvas");
        s.FreeCoinsPanelTrue = &hidden("FreeCoinsPanel");
        s.SceneName = "Loading";
        return s;
    }
    // The index is the position in both lists: SpiderBot, for example, is character 2 and costs
    // 1000.
    inapppurchase11& sixCharacters() {
        return shop({"RoboHero", "SteelBot", "SpiderBot", "FireBot", "JetBot", "DragonBot"},
                    {0, 500, 1000, 1500, 2500, 4000});
    }
    static bool shown(const Ref<GameObject>& o) { return o->activeSelf(); }
    static bool shown(const Ref<Text>& t) { return t->gameObject().activeSelf(); }
};

TEST_F(CharacterSelectionTest, OpeningShowsAndOwnsTheFirstCharacter) {
    // Has to be stored before the first frame, as the coin text is checked right after opening.
    store().setInt("Score", 77);
    inapppurchase11& s = sixCharacters();
    s.currentItem = 4;  // whatever it held, the screen opens on character 0
    frame();
    EXPECT_EQ(s.currentItem, 0);
    EXPECT_TRUE(shown(s.items[0]));
    EXPECT_TRUE(shown(s.Info_panel[0]));
    EXPECT_FALSE(shown(s.items[1]));
    // The first character becomes owned just by opening the screen, without a purchase.
    EXPECT_EQ(store().getInt("itemRoboHero"), 1);
    EXPECT_TRUE(shown(s.select_txt));
    EXPECT_FALSE(shown(s.price));
    EXPECT_FALSE(shown(s.BuyButton));
    EXPECT_FALSE(shown(s.ILock));
    EXPECT_FALSE(shown(s.Left_btn));
    EXPECT_TRUE(shown(s.Right_btn));
    EXPECT_EQ(s.TotalCoins->text, "77");
}

TEST_F(CharacterSelectionTest, BrowsingShowsPriceOrOwnershipAndStopsAtTheEnds) {
    inapppurchase11& s = sixCharacters();
    // Marks character 2 as bought straight in the store, so browsing meets an unowned and an owned
    // one in turn.
    store().setInt("itemSpiderBot", 1);
    frame();
    s.PreviousItem();
    EXPECT_EQ(s.currentItem, 0);

    // An arbitrary pose, to show that selecting a model resets its rotation to (0, 90, 0).
    s.items[1]->transform().setEulerAngles({10, 20, 30});
    s.NextItem();
    frame();
    EXPECT_EQ(s.currentItem, 1);
    EXPECT_FALSE(shown(s.items[0]));
    EXPECT_FALSE(shown(s.Info_panel[0]));
    EXPECT_TRUE(shown(s.items[1]));
    EXPECT_TRUE(shown(s.Info_panel[1]));
    const Vec3 e = s.items[1]->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    EXPECT_TRUE(shown(s.BuyButton));
    EXPECT_FALSE(shown(s.PlayButton));
    EXPECT_TRUE(shown(s.price));
    EXPECT_EQ(s.price->text, "500");
    EXPECT_FALSE(shown(s.select_txt));
    EXPECT_TRUE(shown(s.ILock));
    EXPECT_TRUE(shown(s.Left_btn));

    s.NextItem();  // owned
    frame();
    EXPECT_TRUE(shown(s.PlayButton));
    EXPECT_FALSE(shown(s.BuyButton));
    EXPECT_FALSE(shown(s.price));
    EXPECT_TRUE(shown(s.select_txt));
    EXPECT_FALSE(shown(s.ILock));

    // From character 2, three steps reach the last index, 5, and the other seven must do nothing.
    for (int i = 0; i < 10; ++i) s.NextItem();
    frame();
    EXPECT_EQ(s.currentItem, 5);
    EXPECT_FALSE(shown(s.Right_btn));
    EXPECT_TRUE(shown(s.items[5]));
}

// Index 0 is both the first and the last here, so both end rules apply together.
TEST_F(CharacterSelectionTest, SingleCharacterHidesBothBrowseButtons) {
    inapppurchase11& s = shop({"RoboHero"}, {0});
    frame();
    s.NextItem();
    frame();
    EXPECT_EQ(s.currentItem, 0);
    EXPECT_FALSE(shown(s.Left_btn));
    EXPECT_FALSE(shown(s.Right_btn));
}

TEST_F(CharacterSelectionTest, BuyTakesThePriceOnlyWhenTheCoinsCoverIt) {
    struct Case {
        const char* name;
        int32_t coins;
        bool bought;
        int32_t coinsAfter;
    } cases[] = {
        {"exact coins", 1000, true, 0},
        {"one coin less", 999, false, 999},
        {"more coins", 1600, true, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty store. Otherwise the SpiderBot bought in the first case would
        // still be owned in the second. The coins must be set after the swap.
        world.setStore(std::make_unique<MemoryStore>());
        store().setInt("Score", c.coins);
        inapppurchase11& s = sixCharacters();
        frame();
        s.NextItem();
        s.NextItem();  // SpiderBot, 1000
        s.Buy();
        // No frame runs after Buy(), so coins, ownership and buttons have to be updated within the
        // call.
        EXPECT_EQ(store().getInt("Score"), c.coinsAfter);
        EXPECT_EQ(store().hasKey("itemSpiderBot"), c.bought);
        EXPECT_EQ(shown(s.Buy_canvas), !c.bought);
        EXPECT_EQ(shown(s.PlayButton), c.bought);
        EXPECT_EQ(shown(s.BuyButton), !c.bought);
        EXPECT_EQ(shown(s.select_txt), c.bought);
        // BuyItem takes the index of the bought character and keeps its 0 when the purchase is
        // refused.
        EXPECT_EQ(s.BuyItem, c.bought ? 2 : 0);
        // Removes this screen before the next case creates another in the same world.
        world.destroy(s.gameObject());
        frame();
    }
}

// The coins cover a price of -10, but taking it away would add 10 to the largest int32_t. The
// result must stay at that maximum, as signed overflow is undefined in C++.
TEST_F(CharacterSelectionTest, BuyWithANegativePriceSaturatesTheCoins) {
    store().setInt("Score", std::numeric_limits<int32_t>::max());
    inapppurchase11& s = shop({"RoboHero", "Odd"}, {0, -10});
    frame();
    s.NextItem();
    s.Buy();
    EXPECT_EQ(store().getInt("Score"), std::numeric_limits<int32_t>::max());
}

// Play stores the shown character if it is owned and BuyItem otherwise. With 3 bought and 4 shown,
// 3 is stored. With nothing bought and 2 shown, the scene's BuyItem of 5 is stored, owned or not.
TEST_F(CharacterSelectionTest, PlayStoresTheOwnedOrLastBoughtCharacter) {
    struct Case {
        const char* name;
        int32_t buy;      // character bought first (-1: none)
        int32_t browse;   // character shown when Play is pressed
        int32_t buyItem;  // scene value of BuyItem
        int32_t stored;
    } cases[] = {
        {"owned first character", -1, 0, 0, 0},
        {"bought 3, shows unowned 4", 3, 4, 0, 3},
        {"no purchase, shows unowned 2", -1, 2, 5, 5},
        {"bought 3 and shows it", 3, 3, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.setStore(std::make_unique<MemoryStore>());
        store().setInt("Score", 100000);
        // Not 0, so that the reset to 0 by Play can be seen.
        store().setInt("LevelKelvo", 2);
        inapppurchase11& s = sixCharacters();
        // Set before the screen opens, which also shows that opening leaves it alone. A purchase
        // replaces it: the last case starts at 1 and ends at 3.
        s.BuyItem = c.buyItem;
        frame();
        if (c.buy >= 0) {
            while (s.currentItem < c.buy) s.NextItem();
            s.Buy();
        }
        while (s.currentItem < c.browse) s.NextItem();
        while (s.currentItem > c.browse) s.PreviousItem();
        s.Play();
        // The default of -1 keeps a missing key from passing as character 0.
        EXPECT_EQ(store().getInt("CurrentItemInPlay", -1), c.stored);
        EXPECT_EQ(store().getInt("LevelKelvo", -1), 0);
        EXPECT_EQ(loadedScene(), "Loading");
    }
}

// Ownership is stored by name, so opening the screen owns "itemTwin" and the second model can be
// played without paying its 900.
TEST_F(CharacterSelectionTest, ModelsOfTheSameNameShareOwnership) {
    inapppurchase11& s = shop({"Twin", "Twin"}, {0, 900});
    frame();
    s.NextItem();
    frame();
    EXPECT_TRUE(shown(s.PlayButton));
    EXPECT_FALSE(shown(s.BuyButton));
}

TEST_F(CharacterSelectionTest, FreeCoinsPanelsAndBack) {
    addAdObjects();
    inapppurchase11& s = sixCharacters();
    frame();
    s.Freecoinspanel();
    EXPECT_TRUE(shown(s.FreeCoinsPanelTrue));
    s.HideFreecoins();
    EXPECT_FALSE(shown(s.FreeCoinsPanelTrue));
    // Opened by hand, since no purchase was refused in this test.
    s.Buy_canvas->setActive(true);
    s.HideBuy();
    EXPECT_FALSE(shown(s.Buy_canvas));
    // Both panels are opened again to show that WatchVideo() closes the two of them and asks for
    // one rewarded ad.
    s.Buy_canvas->setActive(true);
    s.FreeCoinsPanelTrue->setActive(true);
    s.WatchVideo();
    EXPECT_EQ(ads.rewarded, 1);
    EXPECT_FALSE(shown(s.Buy_canvas));
    EXPECT_FALSE(shown(s.FreeCoinsPanelTrue));
    s.back();
    EXPECT_EQ(loadedScene(), "LoadingLevelManager");
}

TEST_F(CharacterSelectionTest, ShortSceneArraysAreNeverReadPastTheirEnd) {
    // Three characters with a single price, and two panels after the resize, so each list ends at
    // a different index.
    inapppurchase11& s = shop({"A", "B", "C"}, {0});
    s.Info_panel.resize(2);
    frame();
    s.NextItem();
    s.Buy();  // no price for character 1: nothing bought
    EXPECT_FALSE(store().hasKey("itemB"));
    s.NextItem();  // no panel for character 2: stops there
    s.Buy();
    s.Play();
    frame();
    // The point is to get here: every call above has to cope with an index beyond the end of a
    // list.
    SUCCEED();
}

// ---- hand hints ----

class HandHintTest : public FlowTest {
protected:
    // The hints are added in stage order because the tests use the position in the vector as the
    // stage number. A new form has to go in at its own stage.
    HandHintTest() {
        layer = &world.createObject("HintLayer");
        layer->addComponent<off_hand>();
        add<iap_car_hand_script>();
        add<iap_bike_hand_script>();
        add<iap_drone_hand_script>();
        add<iap_jet_hand_script>();
        add<iap_dragon_hand_script>();
        add<iap_robot_hand_script>();
    }
    template <class T>
    void add() {
        // The hand image is hidden and belongs to the layer, while the hint sits on a separate
        // active object. The hint can thus keep running and show its hand later.
        GameObject& hand = hiddenObject(world, "Hand", layer);
        T& hint = world.createObject("Part").addComponent<T>();
        hint.Hand_Image = &hand;
        hints.push_back(&hint);
    }
    // Reads 0 when nothing has been stored yet, which is the stage of the first form.
    int32_t stage() { return store().getInt("HandImage"); }
    std::vector<iap_hand_hint*> hints;
    GameObject* layer = nullptr;
};

TEST_F(HandHintTest, StagesAreTheFormOrder) {
    for (size_t i = 0; i < hints.size(); ++i) EXPECT_EQ(hints[i]->stage(), static_cast<int32_t>(i));
}

TEST_F(HandHintTest, TapsInOrderLeadThroughEveryFormAndThenHideTheLayer) {
    for (size_t i = 0; i < hints.size(); ++i) {
        SCOPED_TRACE(i);
        frame();
        // Exactly one hand is up at a time, the one whose index equals the stored stage.
        for (size_t j = 0; j < hints.size(); ++j) EXPECT_EQ(hints[j]->Hand_Image->activeSelf(), j == i);
        hints[i]->Tap();
        EXPECT_FALSE(hints[i]->Hand_Image->activeSelf());
        EXPECT_EQ(stage(), static_cast<int32_t>(i) + 1);
        // The layer must stay up until the last tap. After that one, both states are accepted,
        // since hiding it may wait for the next frame.
        EXPECT_TRUE(layer->activeSelf() || i + 1 == hints.size());
    }
    frame();
    EXPECT_FALSE(layer->activeSelf());
}

TEST_F(HandHintTest, TapOutOfOrderHidesThatHandWithoutAdvancing) {
    frame();
    // Shown by hand, because at stage 0 the second hint would keep its image hidden.
    hints[1]->Hand_Image->setActive(true);
    hints[1]->Tap();
    EXPECT_EQ(stage(), 0);
    EXPECT_FALSE(hints[1]->Hand_Image->activeSelf());
    // This tap matches the stage and moves it from 0 to 1. The repeat no longer matches, so a
    // double tap can't skip a form.
    hints[0]->Tap();
    hints[0]->Tap();  // a second tap on a done form changes nothing
    EXPECT_EQ(stage(), 1);
    frame();
    EXPECT_TRUE(hints[1]->Hand_Image->activeSelf());
}

TEST_F(HandHintTest, StoredStageDecidesOnOpening) {
    // Stored before the first frame, as if the player had left after three forms and come back.
    store().setInt("HandImage", 3);
    frame();
    EXPECT_TRUE(hints[3]->Hand_Image->activeSelf());
    EXPECT_FALSE(hints[0]->Hand_Image->activeSelf());
    // The six forms use stages 0 to 5, so 6 means the tour is finished and the whole layer goes.
    store().setInt("HandImage", 6);
    frame();
    EXPECT_FALSE(layer->activeSelf());
}

}  // namespace
}  // namespace rc::test::flow
