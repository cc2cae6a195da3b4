// A world for the ad components: the banner view reset, the SDK at hand,
// and stand-ins for the components the payouts and the fallback reach by name.
#pragma once

#include <string>

#include "ads/ads_initializer.h"
#include "ads/banner_ad.h"
#include "ads/big_banner_ad.h"
#include "ads/interstitial_ads.h"
#include "ads/rewarded_video.h"
#include "kits/ads/ad_sdk.h"
#include "tests/common/probe.h"

namespace rc::test {

// Stand-ins carry the names of the real classes: the ads find them by name.
// Each call is journaled as "<class>.<op>".
#define RC_ADS_STAND_IN(Class, OpA, OpB)                                   \
    class Class : public Component {                                       \
        RC_COMPONENT(Class, Component)                                     \
        void OpA() { Probe::journal->add(#Class "." #OpA); }               \
        void OpB() { Probe::journal->add(#Class "." #OpB); }               \
        static void describe(Describe<Class>& d) {                         \
            d.op(#OpA, &Class::OpA).op(#OpB, &Class::OpB);                 \
        }                                                                  \
    };
namespace standin {
RC_ADS_STAND_IN(NewGameController, RealWatchVideo, REALRestoreVideo)
RC_ADS_STAND_IN(GraveController, RealWatchVideo, REALRestoreVideo)
RC_ADS_STAND_IN(Check_Points, GoToCheckp, GoToStart)
RC_ADS_STAND_IN(Orvo_Ads, ShowInterstitial, Cross)
}  // namespace standin
#undef RC_ADS_STAND_IN

class AdsTest : public WorldTest {
protected:
    AdsTest() { BannerAd::bannerView = nullptr; }  // not a described value: WorldTest's reset misses it
    ~AdsTest() override { BannerAd::bannerView = nullptr; }

    AdSdk& sdk() { return AdSdk::of(world); }

    /// "AdsManager" as the content places it: interstitial, rewarded video, initializer.
    GameObject& adsManager() {
        GameObject& o = world.createObject("AdsManager");
        o.addComponent<InterstitialAds>().adUnitId = "test-interstitial";
        RewardedVideo& video = o.addComponent<RewardedVideo>();
        video.adUnitId = "test-rewarded";
        video.RewardPlayerPreference = "Score";
        video.AmountOfReward = 100;
        o.addComponent<AdsInitializer>();
        return o;
    }
    RewardedVideo& video() { return *world.find("AdsManager")->getComponent<RewardedVideo>(); }
    InterstitialAds& interstitials() { return *world.find("AdsManager")->getComponent<InterstitialAds>(); }

    template <class T>
    GameObject& objectWith(const std::string& name) {
        GameObject& o = world.createObject(name);
        o.addComponent<T>();
        return o;
    }

    /// Asks for a video with `tag`, watches it to the end and lets the events arrive.
    void watchVideoWith(const std::string& tag, AdReward reward = {10, "coins"}) {
        RewardedVideo::Reward_Check = tag;
        video().ShowRewardedVideo();
        sdk().watchRewarded(reward);
        frame();
    }
};

}  // namespace rc::test
