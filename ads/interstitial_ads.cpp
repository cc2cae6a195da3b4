/*
 * Keeps one interstitial requested ahead of time, from start() and again after each showing, and
 * falls back to the Orvo_Ads component when none is loaded.
 */
#include "ads/interstitial_ads.h"

#include "engine/core/world.h"
#include "common/by_name.h"

namespace rc {

void InterstitialAds::start() { Load_Ad(); }

void InterstitialAds::Load_Ad() {
    interstitial = AdSdk::of(world()).createInterstitial(adUnitId);
    interstitial->load();
}

void InterstitialAds::ShowInterstitial() {
    if (interstitial && interstitial->loaded()) {
        interstitial->show();
        Load_Ad();
        return;
    }
    // No new request is made here; the ad already requested stays held and may be loaded by the
    // next call.
    callOnNamed(world(), "Interstitial", "Orvo_Ads", "ShowInterstitial");
}

void InterstitialAds::describe(Describe<InterstitialAds>& d) {
    d.field("adUnitId", &InterstitialAds::adUnitId)
        .op("Load_Ad", &InterstitialAds::Load_Ad)
        .op("ShowInterstitial", &InterstitialAds::ShowInterstitial);
}

}  // namespace rc
