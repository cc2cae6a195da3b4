// The rewarded video on "AdsManager". Callers set the class-wide reward tag
// `Reward_Check`, then ask for a video; a video watched to the end pays by the tag.
#pragma once

#include <memory>
#include <string>

#include "kits/ads/ad_sdk.h"

namespace rc {

class RewardedVideo : public AdSdkPump {
    RC_COMPONENT(RewardedVideo, AdSdkPump)
    std::string adUnitId;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::string RewardPlayerPreference;
    int32_t AmountOfReward = 0;
    static inline std::string Reward_Check = "Normal";

    void start() override;
    void Load_Rewarded_Vid();
    void ShowRewardedVideo();
    static void describe(Describe<RewardedVideo>& d);

private:
    void HandleRewardedAdLoaded();
    void HandleRewardedAdRewarded(const AdReward& reward);
    void HandleRewardedAdClosed();
    void payOut();
};

}  // namespace rc
