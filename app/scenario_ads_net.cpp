// Script commands of the simulated ad SDK and the network. `net` serves files
// over a real loopback server; the part of a URL after the prefix names a file
// and must stay inside DIR, since the game (and the feed) chooses the URLs.
#include <filesystem>

#include "ads/orvo_ads.h"
#include "app/loopback_file_server.h"
#include "app/script_parser.h"
#include "app/scenario_runner.h"
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "engine/services/app_services.h"
#include "kits/ads/ad_sdk.h"

namespace rc {

namespace {

// Each row joins a command's words, its usage text and a captureless function that gets the runner
// and the arguments after those words. Handlers check the argument count before they read by
// index, and they rely on scriptError not returning, so the lines after a check use its result
// freely. The two expect rows read the same AdSdk that `ads` drives.
const ScriptCommand kCommands[] = {
    {"ads", "ads interstitial|rewarded ready|fail|none | ads reward [AMOUNT TYPE] | ads close",
     [](ScenarioRunner& r, const Args& a) {
         // The range only covers the three forms together; each branch narrows it again. `ads
         // reward 5` has two arguments, so it passes here and is refused by the count of 3 below.
         a.expectCount(1, 3);
         AdSdk& sdk = AdSdk::of(r.world());
         const std::string& what = a.choice(0, {"interstitial", "rewarded", "reward", "close"});
         if (what == "interstitial" || what == "rewarded") {
             a.expectCount(2);
             // The optional is dereferenced unchecked because choice has already limited the word;
             // a new word here must also be one that parseLoadOutcome knows.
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
             // Cards are components in the scene, apart from what closeAll handles, so each one on
             // screen is closed through its own Cross.
             for (Orvo_Ads* card : r.world().findComponents<Orvo_Ads>())
                 if (card->cardOnScreen()) card->Cross();
         }
     }},
    {"reachable", "reachable true|false",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         r.world().app().setReachable(a.flag(0));
     }},
    {"net", "net FROM-URL-PREFIX DIR",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         const std::string& prefix = a.text(0);
         if (prefix.empty()) scriptError("the URL prefix is empty");
         std::filesystem::path dir = a.text(1);
         // A relative DIR starts at the script's folder, not the working directory: `web` in
         // `tests/run.txt` means `tests/web`.
         if (dir.is_relative()) dir = std::filesystem::path(r.file()).parent_path() / dir;
         std::error_code ec;
         // With the error_code overload a failed lookup counts as no folder instead of throwing.
         if (!std::filesystem::is_directory(dir, ec)) scriptError("no folder " + inQuotes(dir.string()) + " to serve");
         auto server = std::make_unique<LoopbackFileServer>(dir);
         // Port 0 marks a server that did not start; testing it first means no route is added for
         // it.
         if (server->port() == 0) scriptError("no free loopback port for the file server");
         r.world().web().addRoute(prefix, "http://127.0.0.1:" + std::to_string(server->port()) + "/");
         // The world's service takes ownership, since the server would otherwise be destroyed when
         // this handler ends while the route still points at its port. The port has to be read
         // before this move.
         r.world().service<LoopbackServers>().servers.push_back(std::move(server));
     }},
    {"expect ad", "expect ad interstitial|rewarded|banner|bigbanner shown|hidden",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         const AdSdk& sdk = AdSdk::of(r.world());
         const std::string& kind = a.choice(0, {"interstitial", "rewarded", "banner", "bigbanner"});
         const bool wantShown = a.choice(1, {"shown", "hidden"}) == "shown";
         // Needs no starting value: choice admits four words, and the last else takes `bigbanner`.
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
