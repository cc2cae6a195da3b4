// The ad objects in content: they load, carry their unit ids, and work together.
#include <gtest/gtest.h>

#include "ads/orvo_ads.h"
#include "game/game_registry.h"
#include "engine/scene/content_library.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "common/by_name.h"
#include "tests/ads/ads_fixture.h"

namespace rc::test {
namespace {

// Places the real templates from the content directory in the test world, so these tests check the
// shipped settings and not values set in code.
class AdsTemplatesTest : public AdsTest {
protected:
    // The types have to be registered before the first loadTemplate, which builds components from
    // their names in the file.
    AdsTemplatesTest() { registerAllTypes(); }
    // Content errors are added as separate failures, so a broken template reports all of them at
    // once. With no template there is no object to return a reference to, so it throws, which
    // fails the test.
    GameObject& place(const std::string& file) {
        ContentErrors errors;
        TemplateRef t = content.loadTemplate("templates/ads/" + file, errors);
        for (const ContentError& e : errors) ADD_FAILURE() << e.text();
        if (!t) throw std::runtime_error("no template " + file);
        return world.instantiate(*t.root);
    }
    ContentLibrary content{world, RC_CONTENT_DIR};
};

TEST_F(AdsTemplatesTest, TheAdObjectsLoadWithTheirSettings) {
    GameObject& manager = place("ads_manager.json");
    GameObject& big = place("big_banner_ad.json");
    GameObject& banner = place("banner_ad.json");
    GameObject& card = place("interstitial.json");
    EXPECT_EQ(manager.name(), "AdsManager");
    EXPECT_EQ(big.name(), "BigBannerAd");
    EXPECT_EQ(card.name(), "Interstitial");
    ASSERT_TRUE(manager.getComponent<AdsInitializer>());
    ASSERT_TRUE(card.getComponent<rc::Orvo_Ads>());
    EXPECT_FALSE(manager.getComponent<InterstitialAds>()->adUnitId.empty());
    EXPECT_FALSE(big.getComponent<BigBannerAd>()->adUnitId.empty());
    EXPECT_FALSE(banner.getComponent<BannerAd>()->adUnitId.empty());
    const RewardedVideo& video = *manager.getComponent<RewardedVideo>();
    EXPECT_FALSE(video.adUnitId.empty());
    EXPECT_EQ(video.RewardPlayerPreference, "Score");
}

TEST_F(AdsTemplatesTest, TheSdkSettingsFileIsValid) {
    EXPECT_EQ(sdk().configureFile(std::string(RC_CONTENT_DIR) + "/ads.json"), "");
    EXPECT_FALSE(sdk().adapters().empty());
}

TEST_F(AdsTemplatesTest, TheContentAdsWorkTogether) {
    // An ASSERT, because the adapter lines and the ads below depend on these settings.
    ASSERT_EQ(sdk().configureFile(std::string(RC_CONTENT_DIR) + "/ads.json"), "");
    place("ads_manager.json");
    place("interstitial.json");
    place("banner_ad.json");
    frame();
    EXPECT_TRUE(world.log().contains("Adapter: "));
    EXPECT_TRUE(sdk().bannerShown(AdSize::Banner));
    EXPECT_TRUE(callOnNamed(world, "AdsManager", "InterstitialAds", "ShowInterstitial"));
    EXPECT_TRUE(sdk().interstitialOnScreen());
    // The score is compared with its value before the video, and only for growth, so the amount of
    // the reward can change in content without breaking the test.
    const int32_t before = world.store().getInt("Score");
    EXPECT_TRUE(callOnNamed(world, "AdsManager", "RewardedVideo", "ShowRewardedVideo"));
    sdk().watchRewarded();
    // The reward is paid when the video's events arrive, which takes a frame after the watching.
    frame();
    EXPECT_GT(world.store().getInt("Score"), before);
}

}  // namespace
}  // namespace rc::test
