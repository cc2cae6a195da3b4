// Stand-ins for the ad components that the play scenes reach by object and
// class name ("BigBannerAd", "AdsManager"); they count the calls they get.
#pragma once

#include "engine/core/reflection.h"

namespace rc::test {

struct AdCalls {
    int bigBannerShown = 0, bigBannerHidden = 0, interstitials = 0, rewarded = 0;
};
inline AdCalls* adCalls = nullptr;

class BigBannerAd : public Component {
    RC_COMPONENT(BigBannerAd, Component)
    void RequestBigBannerAd() { ++adCalls->bigBannerShown; }
    void HideBigBanner() { ++adCalls->bigBannerHidden; }
    static void describe(Describe<BigBannerAd>& d) {
        d.op("RequestBigBannerAd", &BigBannerAd::RequestBigBannerAd).op("HideBigBanner", &BigBannerAd::HideBigBanner);
    }
};
class InterstitialAds : public Component {
    RC_COMPONENT(InterstitialAds, Component)
    void ShowInterstitial() { ++adCalls->interstitials; }
    static void describe(Describe<InterstitialAds>& d) { d.op("ShowInterstitial", &InterstitialAds::ShowInterstitial); }
};
class RewardedVideo : public Component {
    RC_COMPONENT(RewardedVideo, Component)
    void ShowRewardedVideo() { ++adCalls->rewarded; }
    static void describe(Describe<RewardedVideo>& d) { d.op("ShowRewardedVideo", &RewardedVideo::ShowRewardedVideo); }
};

}  // namespace rc::test
