// The interstitial: the SDK ad when one is loaded, else the in-house card.
#include "ads/interstitial_ads.h"

#include <gtest/gtest.h>

#include "ads/orvo_ads.h"
#include "tests/ads/ads_fixture.h"

namespace rc::test {
namespace {

using Lines = std::vector<std::string>;

class InterstitialAdsTest : public AdsTest {
protected:
    void startWith(LoadOutcome outcome) {
        sdk().setInterstitialLoads(outcome);
        adsManager();
        frame();
    }
};

TEST_F(InterstitialAdsTest, ALoadedAdIsShownAndTheNextOnePrepared) {
    objectWith<standin::Orvo_Ads>("Interstitial");
    startWith(LoadOutcome::Ready);
    interstitials().ShowInterstitial();
    EXPECT_TRUE(sdk().interstitialOnScreen());
    EXPECT_FALSE(interstitials().interstitial->loaded());  // the next one, still loading
    interstitials().ShowInterstitial();                    // goes to the card meanwhile
    frame();
    interstitials().ShowInterstitial();
    EXPECT_EQ(sdk().interstitialShows(), 2);
    EXPECT_EQ(journal.lines, (Lines{"Orvo_Ads.ShowInterstitial"}));
}

TEST_F(InterstitialAdsTest, WithoutALoadedAdTheCardIsAskedAndNothingRetries) {
    for (LoadOutcome outcome : {LoadOutcome::Fail, LoadOutcome::Stay}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        journal.clear();
        GameObject& card = objectWith<standin::Orvo_Ads>("Interstitial");
        startWith(outcome);
        sdk().setInterstitialLoads(LoadOutcome::Ready);  // a show starts no new load
        interstitials().ShowInterstitial();
        frame(2);
        interstitials().ShowInterstitial();
        EXPECT_EQ(journal.lines, (Lines{"Orvo_Ads.ShowInterstitial", "Orvo_Ads.ShowInterstitial"}));
        EXPECT_EQ(sdk().interstitialShows(), 0);
        world.destroy(*world.find("AdsManager"));
        world.destroy(card);
        frame();
    }
}

TEST_F(InterstitialAdsTest, WithNoCardReadyNothingIsShown) {
    startWith(LoadOutcome::Fail);
    interstitials().ShowInterstitial();  // no "Interstitial" object at all
    objectWith<Orvo_Ads>("Interstitial");
    interstitials().ShowInterstitial();  // the card has nothing to show yet
    frame();
    EXPECT_FALSE(sdk().interstitialOnScreen());
    EXPECT_EQ(sdk().interstitialShows(), 0);
    EXPECT_EQ(sdk().cardShows(), 0);
}

}  // namespace
}  // namespace rc::test
