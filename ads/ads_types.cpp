/*
 * Enters the ad and cross-promotion components into the type registry it is given. A new component
 * here needs both its include and its add line in this file.
 */
#include "ads/ads_types.h"

#include "engine/core/reflection.h"
#include "ads/ads_initializer.h"
#include "ads/banner_ad.h"
#include "ads/big_banner_ad.h"
#include "ads/call_for_data.h"
#include "ads/cpon.h"
#include "ads/cross_promo_data_call.h"
#include "ads/interstitial_ads.h"
#include "ads/json_convert.h"
#include "ads/json_offline.h"
#include "ads/json_scroll_handler.h"
#include "ads/link_buttons.h"
#include "ads/orvo_ads.h"
#include "ads/parse_json.h"
#include "ads/rewarded_video.h"

namespace rc {

void registerAdsTypes(TypeRegistry& r) {
    r.add<BannerAd>();
    r.add<BigBannerAd>();
    r.add<InterstitialAds>();
    r.add<RewardedVideo>();
    r.add<AdsInitializer>();
    r.add<Orvo_Ads>();
    // the cross-promotion feed and its display
    r.add<CallForData>();
    r.add<parseJSON>();
    r.add<JsonScrollHandler>();
    r.add<JsonConvert>();
    r.add<CPon>();
    r.add<GotoUrl>();
    r.add<ToastExample>();
    r.add<JsonOffline>();
    r.add<CrossPromoDataCall>();
    // CallForSliderImages has no header of its own; it is declared beside CrossPromoDataCall in
    // cross_promo_data_call.h.
    r.add<CallForSliderImages>();
}

}  // namespace rc
