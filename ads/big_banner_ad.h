// The big banner (a medium rectangle, bottom left), shown and hidden by the flow
// on the object "BigBannerAd".
#pragma once

#include <memory>
#include <string>

#include "kits/ads/ad_sdk.h"

namespace rc {

class BigBannerAd : public AdSdkPump {
    RC_COMPONENT(BigBannerAd, AdSdkPump)
    std::string adUnitId;
    std::shared_ptr<BannerView> bannerView;

    void RequestBigBannerAd();
    void HideBigBanner();
    void reloadScene();
    static void describe(Describe<BigBannerAd>& d);
};

}  // namespace rc
