#include "ads/big_banner_ad.h"

#include "engine/core/world.h"

namespace rc {

void BigBannerAd::RequestBigBannerAd() {
    // Only the newest view is held: one still up would stay on screen for good.
    if (bannerView) bannerView->destroy();
    bannerView = AdSdk::of(world()).createBanner(adUnitId, AdSize::MediumRectangle, AdPosition::BottomLeft);
    bannerView->load();
}

void BigBannerAd::HideBigBanner() {
    if (bannerView) bannerView->destroy();
}

void BigBannerAd::reloadScene() { world().scenes().load(0); }

void BigBannerAd::describe(Describe<BigBannerAd>& d) {
    d.field("adUnitId", &BigBannerAd::adUnitId)
        .op("RequestBigBannerAd", &BigBannerAd::RequestBigBannerAd)
        .op("HideBigBanner", &BigBannerAd::HideBigBanner)
        .op("reloadScene", &BigBannerAd::reloadScene);
}

}  // namespace rc
