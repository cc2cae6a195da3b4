// The cross-promotion objects of content/: the main menu, level selection and
// the card template hold them as the feed and its display expect, with the
// feed's settings.
#include <gtest/gtest.h>

#include "ads/call_for_data.h"
#include "ads/cpon.h"
#include "ads/json_convert.h"
#include "ads/json_offline.h"
#include "ads/json_scroll_handler.h"
#include "ads/orvo_ads.h"
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "engine/scene/content_library.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_registry.h"
#include "tests/common/http_test_server.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Opens the real scenes with a server that has nothing to serve, so the tests see what the content
// holds and not what a feed would make of it.
class CrossPromoContentTest : public WorldTest {
protected:
    CrossPromoContentTest() {
        registerAllTypes();
        // These flags outlive a test, and a set Fetched from an earlier one would make the loader
        // show its panels at once.
        CallForData::Fetched = CallForData::InterstitialAdsCP = false;
        // The feed's address answers 404 here, whatever runs on the machine.
        server.start();
        world.web().addRoute("http://127.0.0.1:8765/", server.url("/"));
    }
    // The two frames cover the load and the start hooks. An ASSERT in here returns from open only,
    // so the calling test still goes on after a failure.
    void open(const std::string& scene) {
        ASSERT_TRUE(world.scenes().load(scene));
        frame(2);
        for (const ContentError& e : content.lastSceneErrors()) ADD_FAILURE() << e.text();
        ASSERT_EQ(world.scenes().activeScene(), scene);
    }
    template <class T>
    std::vector<T*> all() {
        // Collects every T of an object, not just the first, so a component doubled on one object
        // also breaks the checks for exactly one.
        std::vector<T*> out;
        world.forEachObject([&](GameObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        }, false);
        return out;
    }
    // Leaves out the object's own flag: for a panel that starts hidden, this tells whether
    // switching on that one object is enough to make it visible. An object without a parent
    // passes.
    static bool parentsActive(const GameObject& o) { return !o.parent() || o.parent()->activeInHierarchy(); }

    HttpTestServer server;
    ContentLibrary content{world, RC_CONTENT_DIR};
};

TEST_F(CrossPromoContentTest, TheMainMenuHoldsTheFeedAndItsDisplay) {
    // Not open(), which runs a second frame: by then the start hooks could have changed the flags
    // checked here.
    ASSERT_TRUE(world.scenes().load("MainMenu"));
    frame();  // loaded: what the scene file says, before any start hook ran
    const auto loaders = all<CallForData>();
    ASSERT_EQ(loaders.size(), 1u);
    const CallForData& d = *loaders[0];
    EXPECT_TRUE(d.gameObject().activeInHierarchy());
    EXPECT_EQ(d.FeedUrl, "http://127.0.0.1:8765/games/getjson");
    EXPECT_EQ(d.CurrentAppPackageName, "com.robotcity.game");
    // Both start hidden under active parents, because the loader shows them by switching on just
    // these two objects.
    for (GameObject* o : {d.CPShort.get(), d.CrossPromotionScroller.get()}) {
        ASSERT_TRUE(o);
        EXPECT_FALSE(o->activeSelf()) << o->name();
        EXPECT_TRUE(parentsActive(*o)) << o->name();
    }
    // Otherwise hiding the slider would take the icon with it.
    EXPECT_FALSE(d.CPShort->isChildOf(*d.CrossPromotionScroller));

    ASSERT_TRUE(d.JSONHandler);
    EXPECT_EQ(d.JSONHandler->name(), "JSONHandler");
    const JsonScrollHandler* list = d.JSONHandler->getComponent<JsonScrollHandler>();
    ASSERT_TRUE(list);
    // The list starts disabled because the loader enables it once the slider pictures are in;
    // enabled here, it would build its entries from lists not yet filled.
    EXPECT_FALSE(list->enabled());
    EXPECT_EQ(list->CP_Panel.get(), d.CrossPromotionScroller.get());
    ASSERT_TRUE(list->ScrollViewContent);
    // The entries must lie inside the panel to appear and disappear with it.
    EXPECT_TRUE(list->ScrollViewContent->isChildOf(*list->CP_Panel));
    ASSERT_TRUE(list->Button_instantiate);
    // Entries are copies of this template, so it must itself be active and ready to be pressed.
    const GameObject& entry = *list->Button_instantiate.root;
    EXPECT_TRUE(entry.activeSelf());
    ASSERT_TRUE(entry.getComponent<Button>());
    EXPECT_TRUE(entry.getComponent<Button>()->interactable);
    EXPECT_TRUE(entry.getComponent<Image>());

    EXPECT_EQ(all<JsonConvert>().size(), 1u);
    std::vector<GameObject*> iconButtons;
    world.forEachObject([&](GameObject& o) {
        if (o.compareTag("CPButton")) iconButtons.push_back(&o);
        return true;
    }, false);
    // The icon's image is found by tag, so a second object with this tag would leave open which
    // one gets the picture.
    ASSERT_EQ(iconButtons.size(), 1u);
    EXPECT_TRUE(iconButtons[0] == d.CPShort.get() || iconButtons[0]->isChildOf(*d.CPShort));
    EXPECT_TRUE(iconButtons[0]->getComponent<Image>());

    const auto cpons = all<CPon>();
    ASSERT_EQ(cpons.size(), 1u);
    EXPECT_TRUE(cpons[0]->gameObject().activeInHierarchy());
    ASSERT_TRUE(cpons[0]->CPon_);
    EXPECT_TRUE(parentsActive(*cpons[0]->CPon_));
}

TEST_F(CrossPromoContentTest, TheCardIsWholeInTheScenesThatShowIt) {
    for (const char* scene : {"MainMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        open(scene);
        GameObject* root = world.find("Interstitial");
        ASSERT_TRUE(root);
        const Orvo_Ads* card = root->getComponent<Orvo_Ads>();
        ASSERT_TRUE(card);
        // Checked together and with an ASSERT, since the lines below use two of these references.
        ASSERT_TRUE(card->MainImage && card->Name && card->interstitialPanel && card->CrossButton);
        EXPECT_FALSE(card->interstitialPanel->activeSelf());
        EXPECT_FALSE(card->CrossButton->activeSelf());
        EXPECT_EQ(card->count, 0);
    }
}

TEST_F(CrossPromoContentTest, LevelSelectionHoldsTheOfflineIconLoader) {
    open("LevelSelection");
    const auto loaders = all<JsonOffline>();
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_TRUE(loaders[0]->gameObject().activeInHierarchy());
    // The same host as the feed, so the route set up in the constructor answers this address as
    // well.
    EXPECT_EQ(loaders[0]->OfflineUrl, "http://127.0.0.1:8765/offline/games.json");
    GameObject* icon = world.findWithTag("CPButton");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->getComponent<Image>());
}

TEST_F(CrossPromoContentTest, TheWebLimitsFileIsValid) {
    EXPECT_EQ(world.web().configureFile(std::string(RC_CONTENT_DIR) + "/net.json"), "");
    // 2 << 20 is 2,097,152 bytes (2 MiB) for a document, and 8 << 20 is 8,388,608 bytes (8 MiB)
    // for a picture.
    EXPECT_EQ(world.web().limits().maxDocumentBytes, size_t{2} << 20);
    EXPECT_EQ(world.web().limits().maxPictureBytes, size_t{8} << 20);
}

}  // namespace
}  // namespace rc::test
