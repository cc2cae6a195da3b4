// Script commands of the simulated ad SDK and the network. When `net` comes: the
// part of a URL after the prefix names a file and must stay inside DIR (refuse
// "..", absolute paths and NUL bytes), since the game chooses the URLs.
#include "app/script_parser.h"
#include "app/scenario_runner.h"
#include "engine/core/world.h"
#include "engine/services/app_services.h"
#include "kits/ads/ad_sdk.h"

namespace rc {

namespace {

const ScriptCommand kCommands[] = {
    {"ads", "ads interstitial|rewarded ready|fail|none | ads reward [AMOUNT TYPE] | ads close",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1, 3);
         AdSdk& sdk = AdSdk::of(r.world());
         const std::string& what = a.choice(0, {"interstitial", "rewarded", "reward", "close"});
         if (what == "interstitial" || what == "rewarded") {
             a.expectCount(2);
             const auto outcome = parseLoadOutcome(a.choice(1, {"ready", "fail", "none"}));
             if (what == "interstitial") sdk.setInterstitialLoads(*outcome);
             else sdk.setRewardedLoads(*outcome);
         } else if (what == "reward") {
             if (a.size() == 1) {
                 sdk.watchRewarded();
             } else {
                 a.expectCount(3);
                 sdk.watchRewarded(AdReward{a.number(1), a.text(2)});
             }
         } else {
             a.expectCount(1);
             sdk.closeAll();
         }
     }},
    {"reachable", "reachable true|false",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         r.world().app().setReachable(a.flag(0));
     }},
    {"net", "net FROM-URL-PREFIX DIR",
     [](ScenarioRunner&, const Args&) {
         scriptError(inQuotes("net") + " is not supported yet: the game makes no web requests");
     }},
    {"expect ad", "expect ad interstitial|rewarded|banner|bigbanner shown|hidden",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         const AdSdk& sdk = AdSdk::of(r.world());
         const std::string& kind = a.choice(0, {"interstitial", "rewarded", "banner", "bigbanner"});
         const bool wantShown = a.choice(1, {"shown", "hidden"}) == "shown";
         bool shown;
         if (kind == "interstitial") shown = sdk.interstitialOnScreen();
         else if (kind == "rewarded") shown = sdk.rewardedOnScreen();
         else if (kind == "banner") shown = sdk.bannerShown(AdSize::Banner);
         else shown = sdk.bannerShown(AdSize::MediumRectangle);
         r.expectation(shown == wantShown, "ad " + kind + (wantShown ? " shown" : " hidden"),
                       "ad " + kind + (shown ? " shown" : " hidden"));
     }},
    {"expect shows", "expect shows interstitial|rewarded|card N",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         const AdSdk& sdk = AdSdk::of(r.world());
         const std::string& kind = a.choice(0, {"interstitial", "rewarded", "card"});
         const int32_t want = a.integer(1);
         const int64_t got = kind == "interstitial" ? sdk.interstitialShows()
                             : kind == "rewarded"   ? sdk.rewardedShows()
                                                    : sdk.cardShows();
         r.expectation(got == want, "shows " + kind + " " + std::to_string(want),
                       "shows " + kind + " " + std::to_string(got));
     }},
};

}  // namespace

std::span<const ScriptCommand> adAndNetworkCommands() { return kCommands; }

}  // namespace rc
