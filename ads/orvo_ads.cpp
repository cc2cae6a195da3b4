/*
 * Puts one promoted game at a time on a panel, taking its picture, link and name from the
 * parseJSON lists. ShowInterstitial() copies the link into GameLink, so InstallNow() opens the
 * link of the card that was shown even if the store has been refilled since. Both ways out end in
 * Cross(), which also stops the close button's timer.
 */
#include "ads/orvo_ads.h"

#include "ads/call_for_data.h"
#include "ads/parse_json.h"
#include "common/display.h"
#include "engine/core/world.h"
#include "engine/services/app_services.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/ads/ad_sdk.h"

namespace rc {

void Orvo_Ads::ShowInterstitial() {
    if (!CallForData::InterstitialAdsCP) return;
    // Pictures arrive one by one, so the shortest list sets the limit: 5 links and names with 2
    // pictures allow only entries 0 and 1.
    const size_t games = std::min({parseJSON::InterStitialImage.size(), parseJSON::link.size(),
                                   parseJSON::GameName.size()});
    // Pictures in, but every entry was this game's own: no card to show.
    if (games == 0) return;
    if (count < 0 || static_cast<size_t>(count) >= games) count = 0;
    const auto i = static_cast<size_t>(count);
    if (MainImage) MainImage->picture = parseJSON::InterStitialImage[i];
    GameLink = parseJSON::link[i];
    setText(Name, parseJSON::GameName[i]);
    setShown(interstitialPanel, true);
    // Each card keeps its close button hidden for its own first 2 s.
    stopRoutine(crossTimer_);
    setShown(CrossButton, false);
    crossTimer_ = startRoutine(showCrossLater());
    AdSdk::of(world()).countCardShown();
    ++count;
}

Routine Orvo_Ads::showCrossLater() {
    co_await wait(2.0);
    setShown(CrossButton, true);
}

void Orvo_Ads::InstallNow() {
    if (!GameLink.empty()) world().app().openLink(GameLink);
    Cross();
}

void Orvo_Ads::Cross() {
    // Without this, the timer of a card closed within its 2 s would switch the close button on
    // again afterwards.
    stopRoutine(crossTimer_);
    setShown(interstitialPanel, false);
    setShown(CrossButton, false);
}

bool Orvo_Ads::cardOnScreen() const { return interstitialPanel && interstitialPanel->activeInHierarchy(); }

void Orvo_Ads::describe(Describe<Orvo_Ads>& d) {
    d.field("MainImage", &Orvo_Ads::MainImage)
        .field("Name", &Orvo_Ads::Name)
        .field("interstitialPanel", &Orvo_Ads::interstitialPanel)
        .field("CrossButton", &Orvo_Ads::CrossButton)
        .field("count", &Orvo_Ads::count)
        .field("GameLink", &Orvo_Ads::GameLink)
        .op("ShowInterstitial", &Orvo_Ads::ShowInterstitial)
        .op("InstallNow", &Orvo_Ads::InstallNow)
        .op("Cross", &Orvo_Ads::Cross);
}

}  // namespace rc
