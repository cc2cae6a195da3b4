#include "ads/ads_types.h"

#include "engine/core/reflection.h"
#include "ads/ads_initializer.h"
#include "ads/banner_ad.h"
#include "ads/big_banner_ad.h"
#include "ads/interstitial_ads.h"
#include "ads/orvo_ads.h"
#include "ads/rewarded_video.h"

namespace rc {

void registerAdsTypes(TypeRegistry& r) {
    r.add<BannerAd>();
    r.add<BigBannerAd>();
    r.add<InterstitialAds>();
    r.add<RewardedVideo>();
    r.add<AdsInitializer>();
    r.add<Orvo_Ads>();
}

}  // namespace rc
