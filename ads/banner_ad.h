// The standard banner: requested once per run by the first BannerAd to start,
// then left on screen for the rest of the run.
#pragma once

#include <memory>
#include <string>

#include "kits/ads/ad_sdk.h"

namespace rc {

class BannerAd : public AdSdkPump {
    RC_COMPONENT(BannerAd, AdSdkPump)
    std::string adUnitId;
    static inline std::shared_ptr<BannerView> bannerView;
    static inline bool showBanner = true;

    void start() override;
    void RequestBanner();
    static void describe(Describe<BannerAd>& d);
};

}  // namespace rc
