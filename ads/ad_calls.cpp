/*
 * Passes each ad request on as an object, component and operation name to callOnNamed and returns
 * its result unchanged.
 */
#include "ads/ad_calls.h"

#include "ads/rewarded_video.h"
#include "common/by_name.h"

namespace rc {

bool requestBigBanner(World& w) { return callOnNamed(w, "BigBannerAd", "BigBannerAd", "RequestBigBannerAd"); }
bool hideBigBanner(World& w) { return callOnNamed(w, "BigBannerAd", "BigBannerAd", "HideBigBanner"); }
bool showInterstitial(World& w) { return callOnNamed(w, "AdsManager", "InterstitialAds", "ShowInterstitial"); }

bool showRewardedVideo(World& w, const std::string& tag) {
    // Stored before the call, so the tag stays set even when the call returns false.
    if (!tag.empty()) RewardedVideo::Reward_Check = tag;
    return callOnNamed(w, "AdsManager", "RewardedVideo", "ShowRewardedVideo");
}

}  // namespace rc
