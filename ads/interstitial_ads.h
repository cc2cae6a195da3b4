// The interstitial on "AdsManager": an SDK ad when one is loaded, else the
// in-house cross-promotion card on "Interstitial".
#pragma once

#include <memory>
#include <string>

#include "kits/ads/ad_sdk.h"

namespace rc {

class InterstitialAds : public AdSdkPump {
    RC_COMPONENT(InterstitialAds, AdSdkPump)
    std::string adUnitId;
    std::shared_ptr<InterstitialAd> interstitial;

    void start() override;
    void Load_Ad();
    void ShowInterstitial();
    static void describe(Describe<InterstitialAds>& d);
};

}  // namespace rc
