// The variant loaders against a real server: their own stores, their stages
// in order, and the panels they show and hide.
#include <gtest/gtest.h>

#include "ads/cross_promo_data_call.h"
#include "tests/ads/cross_promo_fixture.h"

namespace rc::test {
namespace {

// Runs the two variant loaders against the fixture's local server and pumps frames until each sets
// its own Fetched flag, then checks the panels, the list handler and the loader's static lists.
// Those flags outlive a test, so the constructor clears them; a flag left true would make the next
// loader skip its request. Each test serves the feed, starts the server, builds the menu and
// destroys the main loader, which leaves the loader under test as the one driving the panels.
class CrossPromoVariantsTest : public CrossPromoTest {
protected:
    CrossPromoVariantsTest() {
        CrossPromoDataCall::Fetched = CrossPromoDataCall::InterstitialAdsCP = false;
        CallForSliderImages::Fetched = false;
    }
    CrossPromoDataCall& staged() {
        buildMenu();
        world.destroy(loader->gameObject());  // the main loader stays out of it
        CrossPromoDataCall& d = world.createObject("Staged").addComponent<CrossPromoDataCall>();
        d.CPShort = cpShort;
        d.CrossPromotionScroller = panel;
        d.JSONHandler = world.find("JSONHandler");
        d.CurrentAppPackageName = kOwnPackage;
        d.FeedUrl = server.url("/games/getjson");
        return d;
    }
};

TEST_F(CrossPromoVariantsTest, TheStagedLoaderShowsTheSliderThenTheIconThenArmsItsCard) {
    serveFeed({game(0), own(), game(1)});
    server.start();
    staged();
    std::vector<std::string> order;
    // Polled between frames. The size checks let each name in once, although the panels stay
    // active for many frames.
    framesUntil(world, [&] {
        if (panel->activeSelf() && order.empty()) order.push_back("slider");
        if (cpShort->activeSelf() && order.size() == 1) order.push_back("icon");
        if (CrossPromoDataCall::InterstitialAdsCP && order.size() == 2) order.push_back("card");
        return CrossPromoDataCall::Fetched;
    });
    EXPECT_EQ(order, (std::vector<std::string>{"slider", "icon", "card"}));
    EXPECT_EQ(CrossPromoDataCall::link, (std::vector<std::string>{"market://details?id=com.maker.game0",
                                                                   "market://details?id=com.maker.game1"}));
    ASSERT_EQ(CrossPromoDataCall::InterStitialImage.size(), 2u);
    // The own entry between the two games is skipped without leaving a gap, so index 1 is game 1,
    // whose pictures are 10 + 1 = 11 wide.
    EXPECT_EQ(CrossPromoDataCall::InterStitialImage[1]->width, 11);
    EXPECT_EQ(CrossPromoDataCall::BackImages[0]->pivot.x, 0.f);
    EXPECT_EQ(CrossPromoDataCall::GameName[1], "Game 1");
    EXPECT_TRUE(parseJSON::link.empty()) << "the main store is left alone";
    EXPECT_FALSE(CallForData::InterstitialAdsCP);
    EXPECT_TRUE(list->enabled());

    // A later start shows the panels at once and empties its own store.
    cpShort->setActive(false);
    panel->setActive(false);
    // Fetched is still true here, and the new loader has no feed address; an unchanged count shows
    // it asked for nothing.
    const int asked = requests;
    world.createObject("Again").addComponent<CrossPromoDataCall>().CPShort = cpShort;
    frame();
    EXPECT_TRUE(cpShort->activeSelf());
    EXPECT_TRUE(CrossPromoDataCall::link.empty());
    EXPECT_EQ(requests, asked);
}

TEST_F(CrossPromoVariantsTest, TheSliderLoaderShowsOnlyTheSliderAndHidesItOnAFailure) {
    serveFeed({own(), game(2)});
    server.start();
    buildMenu();
    world.destroy(loader->gameObject());
    auto sliderLoader = [&](const std::string& url) -> CallForSliderImages& {
        CallForSliderImages& s = world.createObject("Slider").addComponent<CallForSliderImages>();
        s.CrossPromotionSlider = panel;
        s.JsonHandlerScript = world.find("JSONHandler");
        s.CurrentAppPackageName = kOwnPackage;
        s.FeedUrl = url;
        return s;
    };
    // The failing address goes first, because a successful load would set Fetched and the failure
    // path would no longer be reached.
    sliderLoader(server.url("/nothing-here"));
    // Shown by hand before any frame runs, so finding it inactive later means the failing loader
    // hid it.
    panel->setActive(true);
    settleLog("ERROR: ");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(CallForSliderImages::Fetched);

    sliderLoader(server.url("/games/getjson"));
    framesUntil(world, [] { return CallForSliderImages::Fetched; });
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(cpShort->activeSelf());
    EXPECT_EQ(CallForSliderImages::BackImageLink, (std::vector<std::string>{server.url("/p/slide2.png")}));
    ASSERT_EQ(CallForSliderImages::BackImages.size(), 1u);
    EXPECT_EQ(CallForSliderImages::BackImages[0]->width, 12);
    EXPECT_TRUE(list->enabled());
}

}  // namespace
}  // namespace rc::test
