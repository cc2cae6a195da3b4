// The standard banner (once per run) and the big banner (shown and hidden).
#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.h"

namespace rc::test {
namespace {

class BannerAdsTest : public AdsTest {
protected:
    // Only creates the component with its unit id; the tests make the request themselves, so they
    // can also check the state before it.
    BigBannerAd& bigBanner() {
        GameObject& o = world.createObject("BigBannerAd");
        BigBannerAd& b = o.addComponent<BigBannerAd>();
        b.adUnitId = "test-big-banner";
        return b;
    }
};

// The two scenes differ only in their unit id, so the id of the view that is left tells which
// scene requested it.
TEST_F(BannerAdsTest, OnlyTheFirstBannerOfARunIsRequestedAndItStaysAcrossScenes) {
    auto sceneWithBanner = [](const std::string& unit) {
        // The unit is captured by copy: the builder runs at a later load, when the temporary
        // string behind the reference is gone.
        return [unit](World& w, std::string&) {
            w.createObject("Banner").addComponent<BannerAd>().adUnitId = unit;
            return true;
        };
    };
    world.scenes().setBuildList({"First", "Second"});
    world.scenes().define("First", sceneWithBanner("test-banner"));
    world.scenes().define("Second", sceneWithBanner("other-banner"));
    world.scenes().load("First");
    // Two frames, so that the scene is loaded and the start hooks of its objects have run.
    frame(2);
    world.scenes().load("Second");
    frame(2);

    EXPECT_EQ(sdk().bannerCount(AdSize::Banner), 1u);
    EXPECT_FALSE(BannerAd::showBanner);
    ASSERT_TRUE(BannerAd::bannerView);
    EXPECT_EQ(BannerAd::bannerView->unitId(), "test-banner");
    EXPECT_EQ(BannerAd::bannerView->position(), AdPosition::Top);
    EXPECT_TRUE(BannerAd::bannerView->loaded());
}

TEST_F(BannerAdsTest, TheBigBannerIsShownAndHidden) {
    BigBannerAd& b = bigBanner();
    b.HideBigBanner();  // none yet: nothing to do
    EXPECT_FALSE(b.bannerView);

    b.RequestBigBannerAd();
    EXPECT_TRUE(sdk().bannerShown(AdSize::MediumRectangle));
    EXPECT_FALSE(sdk().bannerShown(AdSize::Banner));
    EXPECT_EQ(b.bannerView->position(), AdPosition::BottomLeft);
    EXPECT_EQ(b.bannerView->unitId(), "test-big-banner");

    b.HideBigBanner();
    EXPECT_FALSE(sdk().bannerShown(AdSize::MediumRectangle));
    b.HideBigBanner();  // the same view again: harmless
    // Hiding keeps the handle, so the component still holds its view afterwards.
    EXPECT_TRUE(b.bannerView);
}

TEST_F(BannerAdsTest, ARequestWhileOneIsHeldReplacesItSoAHideLeavesNone) {
    BigBannerAd& b = bigBanner();
    b.RequestBigBannerAd();
    // Keeps a second handle to the first view, because the next request overwrites the component's
    // own and the old view could not be examined any more.
    auto first = b.bannerView;
    b.RequestBigBannerAd();
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(sdk().bannerCount(AdSize::MediumRectangle), 1u);
    b.HideBigBanner();
    EXPECT_FALSE(sdk().bannerShown(AdSize::MediumRectangle));
}

}  // namespace
}  // namespace rc::test
