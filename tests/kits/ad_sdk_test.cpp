// The simulated ad SDK: frame-time delivery, load outcomes, the player's actions
// and what the runner reads back.
#include "kits/ads/ad_sdk.h"

#include <gtest/gtest.h>

#include "tests/common/probe.h"

namespace rc::test {
namespace {

using Lines = std::vector<std::string>;

// Drives the simulated ad SDK of a test world and checks the order and timing of what it reports.
// Ads are created through the SDK and their callbacks write into the fixture's journal, so a test
// compares one list of lines with the sequence it expects. Calls such as load() or closeAll() only
// queue their events; a later frame() delivers them, which is why nearly every check follows a
// frame. State changes such as leaving the screen are visible at once.
class AdSdkTest : public WorldTest {
protected:
    // Delivery relies on this object: apart from one direct poll(), the tests only run frames.
    AdSdkTest() { world.createObject("pump").addComponent<AdSdkPump>(); }
    AdSdk& sdk() { return AdSdk::of(world); }

    /// A full-screen ad whose events are journaled as "<name>.<event>".
    std::shared_ptr<FullScreenAd> journaled(std::shared_ptr<FullScreenAd> ad, const std::string& name) {
        // The name is captured by value because the callbacks run long after this call has
        // returned.
        ad->onLoaded = [this, name] { journal.add(name + ".loaded"); };
        ad->onFailedToLoad = [this, name](const std::string& e) { journal.add(name + ".failed " + e); };
        // The amount is cut to a whole number for the journal, so 25 gems under the name "r" reads
        // "r.reward 25 gems".
        ad->onRewardEarned = [this, name](const AdReward& r) {
            journal.add(name + ".reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
        };
        ad->onClosed = [this, name] { journal.add(name + ".closed"); };
        return ad;
    }
    // Returns an ad that is loaded but not shown, relying on the default outcome being Ready. Its
    // "loaded" line is already in the journal, so expected lists begin with it.
    std::shared_ptr<FullScreenAd> loadedRewarded(const std::string& name = "r") {
        auto ad = journaled(sdk().createRewarded("unit-r"), name);
        ad->load();
        frame();
        return ad;
    }
};

// Callers can finish setting up after load() or initialize() returns, since no callback runs
// inside the call.
TEST_F(AdSdkTest, EventsArriveOnTheNextFrameNeverInsideTheCall) {
    auto ad = journaled(sdk().createInterstitial("unit-i"), "i");
    bool initialised = false;
    sdk().initialize([&](const AdapterStatusMap&) { initialised = true; });
    ad->load();
    EXPECT_EQ(ad->state(), FullScreenAd::State::Loading);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(initialised);

    frame();
    EXPECT_TRUE(ad->loaded());
    EXPECT_TRUE(initialised);
    EXPECT_EQ(journal.lines, (Lines{"i.loaded"}));
}

TEST_F(AdSdkTest, EventsQueuedDuringDeliveryWaitForTheNextFrame) {
    auto first = journaled(sdk().createInterstitial("unit-i"), "first");
    auto second = journaled(sdk().createInterstitial("unit-i"), "second");
    // Replaces the journaling callback, so it has to write its own line before starting the second
    // load from inside the delivery.
    first->onLoaded = [&] {
        journal.add("first.loaded");
        second->load();
    };
    first->load();
    frame();
    EXPECT_EQ(journal.lines, (Lines{"first.loaded"}));
    sdk().poll();  // a second delivery in the same frame delivers nothing
    EXPECT_EQ(journal.lines, (Lines{"first.loaded"}));
    frame();
    EXPECT_EQ(journal.lines, (Lines{"first.loaded", "second.loaded"}));
}

// Each row sets the outcome for one kind of ad and gives the final state and events. Stay leaves
// the ad in Loading with no event at all.
TEST_F(AdSdkTest, EveryLoadFollowsTheSettingOfItsKind) {
    using S = FullScreenAd::State;
    struct Case {
        bool rewarded;
        LoadOutcome outcome;
        std::string unit;
        S state;
        Lines events;
    } cases[] = {
        {false, LoadOutcome::Ready, "u", S::Loaded, {"ad.loaded"}},
        {false, LoadOutcome::Fail, "u", S::Failed, {"ad.failed no fill"}},
        {false, LoadOutcome::Stay, "u", S::Loading, {}},
        {true, LoadOutcome::Ready, "u", S::Loaded, {"ad.loaded"}},
        {true, LoadOutcome::Fail, "u", S::Failed, {"ad.failed no fill"}},
        {true, LoadOutcome::Stay, "u", S::Loading, {}},
        // a request without a unit cannot be filled, whatever the setting
        {true, LoadOutcome::Ready, "", S::Failed, {"ad.failed no ad unit id"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rewarded ? "rewarded" : "interstitial") + " unit '" + c.unit + "' outcome " +
                     std::to_string(static_cast<int>(c.outcome)));
        journal.clear();
        // the other kind's setting must not matter
        sdk().setInterstitialLoads(c.rewarded ? LoadOutcome::Fail : c.outcome);
        // The other kind is set to Fail, so an ad that read the wrong setting would fail in the
        // Ready and Stay rows.
        sdk().setRewardedLoads(c.rewarded ? c.outcome : LoadOutcome::Fail);
        auto ad = journaled(c.rewarded ? sdk().createRewarded(c.unit) : sdk().createInterstitial(c.unit), "ad");
        ad->load();
        // Three frames rather than one, so an event delivered twice, or a late one for Stay, would
        // show up in the journal.
        frame(3);
        EXPECT_EQ(ad->state(), c.state);
        EXPECT_EQ(journal.lines, c.events);
        ad->load();  // an ad is loaded once
        frame();
        EXPECT_EQ(journal.lines, c.events);
    }
}

// The test drops its only pointer while the video is on screen. The SDK has to keep the ad alive
// itself, because the callbacks live in the ad and would be lost with it.
TEST_F(AdSdkTest, AShownVideoKeepsItsSubscriptionsAfterItsOwnerLetsGo) {
    auto ad = loadedRewarded();
    ASSERT_TRUE(ad->show());
    EXPECT_TRUE(sdk().rewardedOnScreen());
    ad.reset();  // the owner moves on to the next video

    // A reward passed here is used for this one viewing; without an argument the default reward
    // applies.
    EXPECT_TRUE(sdk().watchRewarded({25, "gems"}));
    EXPECT_FALSE(sdk().rewardedOnScreen());  // leaves the screen at once
    frame();
    // The reward comes before the close, an order that code acting on onClosed can depend on.
    EXPECT_EQ(journal.with("r."), (Lines{"r.loaded", "r.reward 25 gems", "r.closed"}));
}

// With two videos on screen only the one shown last is finished. The older one stays up and gets
// no event.
TEST_F(AdSdkTest, WatchingTakesTheNewestVideoAndUsesTheDefaultReward) {
    sdk().setDefaultReward({7, "stars"});
    auto older = loadedRewarded("old");
    auto newer = loadedRewarded("new");
    older->show();
    newer->show();
    EXPECT_TRUE(sdk().watchRewarded());
    frame();
    EXPECT_EQ(journal.with("new."), (Lines{"new.loaded", "new.reward 7 stars", "new.closed"}));
    EXPECT_EQ(journal.with("old."), (Lines{"old.loaded"}));
    EXPECT_TRUE(older->onScreen());
}

// A video must have been shown, not merely loaded, before it can be watched; otherwise the call
// returns false and queues nothing.
TEST_F(AdSdkTest, WatchingWithNoVideoOnScreenDoesNothing) {
    auto ad = loadedRewarded();  // loaded but not shown
    EXPECT_FALSE(sdk().watchRewarded());
    frame();
    EXPECT_EQ(journal.lines, (Lines{"r.loaded"}));
}

TEST_F(AdSdkTest, ClosingEveryAdOnScreenEarnsNoReward) {
    auto video = loadedRewarded();
    auto inter = journaled(sdk().createInterstitial("unit-i"), "i");
    inter->load();
    frame();
    video->show();
    inter->show();
    EXPECT_TRUE(sdk().interstitialOnScreen());

    // The return value is the number of ads closed, here one video and one interstitial; a second
    // call finds none and gives 0.
    EXPECT_EQ(sdk().closeAll(), 2);
    EXPECT_FALSE(sdk().interstitialOnScreen());
    EXPECT_FALSE(sdk().rewardedOnScreen());
    frame();
    EXPECT_EQ(journal.lines, (Lines{"r.loaded", "i.loaded", "r.closed", "i.closed"}));
    EXPECT_FALSE(sdk().watchRewarded());
    EXPECT_EQ(sdk().closeAll(), 0);
}

// Of the five show() calls only the one on a loaded ad succeeds, so the count is 1. Refused calls
// leave the counters alone.
TEST_F(AdSdkTest, ShowsCountOnlyLoadedAdsAndEachAdOnce) {
    auto video = journaled(sdk().createRewarded("unit-r"), "r");
    EXPECT_FALSE(video->show());  // not loaded
    video->load();
    EXPECT_FALSE(video->show());  // still loading
    frame();
    EXPECT_TRUE(video->show());
    EXPECT_FALSE(video->show());  // already on screen
    sdk().closeAll();
    EXPECT_FALSE(video->show());  // closed
    // Cards have no ad object here; the caller reports each one itself.
    sdk().countCardShown();
    EXPECT_EQ(sdk().rewardedShows(), 1);
    EXPECT_EQ(sdk().interstitialShows(), 0);
    EXPECT_EQ(sdk().cardShows(), 1);
}

// A banner counts as shown from creation until destroy(), whether or not an ad has loaded into it.
// Counts are kept by size, so destroying the rectangle leaves the one normal banner.
TEST_F(AdSdkTest, BannerViewsKeepTheirKindUntilDestroyed) {
    auto top = sdk().createBanner("unit-b", AdSize::Banner, AdPosition::Top);
    auto big = sdk().createBanner("unit-bb", AdSize::MediumRectangle, AdPosition::BottomLeft);
    EXPECT_EQ(top->unitId(), "unit-b");
    EXPECT_EQ(big->position(), AdPosition::BottomLeft);
    EXPECT_TRUE(sdk().bannerShown(AdSize::Banner));  // shown from creation, loaded or not
    top->load();
    EXPECT_FALSE(top->loaded());
    frame();
    EXPECT_TRUE(top->loaded());
    EXPECT_FALSE(big->loaded());  // never asked for an ad

    big->destroy();
    big->destroy();  // harmless
    big->load();     // ignored
    frame();
    EXPECT_TRUE(big->destroyed());
    EXPECT_FALSE(big->loaded());
    EXPECT_FALSE(sdk().bannerShown(AdSize::MediumRectangle));
    EXPECT_EQ(sdk().bannerCount(AdSize::Banner), 1u);
}

// The load is already queued when the view is destroyed; its arrival must not mark a dead view as
// loaded.
TEST_F(AdSdkTest, ABannerDestroyedBeforeItsLoadArrivesStaysUnloaded) {
    auto view = sdk().createBanner("unit-b", AdSize::Banner, AdPosition::Top);
    view->load();
    view->destroy();
    frame();
    EXPECT_FALSE(view->loaded());
}

// A plain test without the fixture, because it needs two worlds and has to end them itself. The
// handles are declared outside the block so that they survive both.
TEST(AdSdkWorlds, EachWorldHasItsOwnSdkAndHandlesOutliveTheirWorldHarmlessly) {
    std::shared_ptr<BannerView> kept;
    std::shared_ptr<FullScreenAd> ad;
    {
        World w;
        kept = AdSdk::of(w).createBanner("u", AdSize::Banner, AdPosition::Top);
        ad = AdSdk::of(w).createRewarded("u");
        World other;
        // The first world already has such a banner, so a shared SDK would answer true here.
        EXPECT_FALSE(AdSdk::of(other).bannerShown(AdSize::Banner));
        EXPECT_EQ(&AdSdk::of(w), &AdSdk::of(w));
    }
    // From here on the world is gone. Calls on the handles must do no harm, and the load fails at
    // once since no frame is left to deliver a result.
    kept->load();
    kept->destroy();
    ad->load();
    EXPECT_FALSE(ad->show());
    EXPECT_EQ(ad->state(), FullScreenAd::State::Failed);
}

TEST_F(AdSdkTest, InitialisationReportsTheAdapters) {
    AdapterStatusMap seen;
    sdk().setAdapters({{"b", {AdapterState::NotReady, 0, "timed out"}}, {"a", {AdapterState::Ready, 12, "ok"}}});
    sdk().initialize([&](const AdapterStatusMap& m) { seen = m; });
    sdk().setAdapters({});  // the states of the moment of the call are reported
    frame();
    // Stops the test if the report is incomplete, since the lines below read its entries.
    ASSERT_EQ(seen.size(), 2u);
    // The adapters were given as b, then a; the map hands them out sorted by name.
    EXPECT_EQ(seen.begin()->first, "a");
    EXPECT_EQ(seen["a"].latencyMillis, 12);
    EXPECT_EQ(seen["b"].description, "timed out");
}

TEST_F(AdSdkTest, SettingsComeFromAJsonDocument) {
    // An empty string means success; otherwise configure() returns the error text. The word "none"
    // becomes Stay, and the second adapter shows that latency and description may be left out.
    EXPECT_EQ(sdk().configure(R"({"interstitial": "none", "rewarded": "fail",
        "reward": {"amount": 2.5, "type": "coins"},
        "adapters": [{"name": "net", "state": 1, "latency": 30, "description": "Ready"},
                     {"name": "other", "state": 0}]})"),
              "");
    EXPECT_EQ(sdk().interstitialLoads(), LoadOutcome::Stay);
    EXPECT_EQ(sdk().rewardedLoads(), LoadOutcome::Fail);
    EXPECT_EQ(sdk().defaultReward().amount, 2.5);
    EXPECT_EQ(sdk().adapters().at("net").latencyMillis, 30);
    EXPECT_EQ(sdk().adapters().at("other").state, AdapterState::NotReady);
    EXPECT_EQ(sdk().configure("{}"), "");  // keys left out keep their value
    EXPECT_EQ(sdk().rewardedLoads(), LoadOutcome::Fail);
}

TEST_F(AdSdkTest, BadSettingsAreRefusedWholeWithTheirPlace) {
    struct Case {
        const char* json;
        // A fragment to be found anywhere in the message. In the first row the stray brace is at
        // column 19: two spaces, 14 characters of quoted key, the colon and a space come before
        // it.
        const char* error;
    } cases[] = {
        {"{\n  \"interstitial\": }", "ads.json: line 2, column 19: not valid JSON"},
        {R"({"interstitial": "ready", "interstitial": "fail"})", "duplicate key 'interstitial'"},
        {"[]", "ads.json: /: expected an object"},
        {R"({"interstitial": "ready", "banner": "ready"})", "ads.json: /banner: unknown key"},
        {R"({"interstitial": "later"})", "ads.json: /interstitial: expected"},
        {R"({"rewarded": 1})", "/rewarded: expected"},
        {R"({"reward": {"amount": "ten", "type": "coins"}})", "/reward: expected"},
        {R"({"adapters": {}})", "/adapters: expected an array"},
        {R"({"adapters": [{"state": 1}]})", "/adapters/0/name: required"},
        {R"({"adapters": [{"name": "a"}, {"name": "a"}]})", "/adapters/1/name: \"a\" repeated"},
        {R"({"adapters": [{"name": "a", "latency": -1}]})", "/adapters/0/latency"},
        {R"({"adapters": [{"name": "a", "state": 4294967296}]})", "/adapters/0/state"},
        {R"({"adapters": [{"name": "a", "colour": 1}]})", "/adapters/0/colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string error = sdk().configure(c.json);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The same SDK takes every row, so anything applied from a refused document would remain
        // and show here. The repeated name is a good example: its first adapter is valid, yet the
        // list must stay empty.
        EXPECT_EQ(sdk().interstitialLoads(), LoadOutcome::Ready);
        EXPECT_TRUE(sdk().adapters().empty());
    }
    // An unreadable file is reported through the returned text, like a bad document.
    EXPECT_NE(sdk().configureFile("no/such/ads.json").find("cannot be read"), std::string::npos);
}

// The match is exact, including case: "Ready" gives no value rather than a default.
TEST(LoadOutcomeWords, AreTheRunnersWords) {
    EXPECT_EQ(parseLoadOutcome("ready"), LoadOutcome::Ready);
    EXPECT_EQ(parseLoadOutcome("fail"), LoadOutcome::Fail);
    EXPECT_EQ(parseLoadOutcome("none"), LoadOutcome::Stay);
    EXPECT_EQ(parseLoadOutcome("Ready"), std::nullopt);
}

}  // namespace
}  // namespace rc::test
