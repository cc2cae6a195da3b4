/*
 * Creates and loads one top banner through the ad SDK, guarded by a flag shared across the class.
 */
#include "ads/banner_ad.h"

#include "engine/core/world.h"

namespace rc {

void BannerAd::start() {
    if (!showBanner) return;
    RequestBanner();
    // Later BannerAd objects see this and return early from start().
    showBanner = false;
}

void BannerAd::RequestBanner() {
    bannerView = AdSdk::of(world()).createBanner(adUnitId, AdSize::Banner, AdPosition::Top);
    bannerView->load();
}

void BannerAd::describe(Describe<BannerAd>& d) {
    d.field("adUnitId", &BannerAd::adUnitId)
        .op("RequestBanner", &BannerAd::RequestBanner)
        .global("showBanner", &BannerAd::showBanner);
}

}  // namespace rc
