// Starts the ad SDK and logs each mediation adapter's state.
#pragma once

#include "kits/ads/ad_sdk.h"

namespace rc {

class AdsInitializer : public AdSdkPump {
    RC_COMPONENT(AdsInitializer, AdSdkPump)
    void start() override;
};

}  // namespace rc
