// Stand-ins for the ad components, found by the same object and class names
// as the real ones, counting the calls the flow screens make.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/store/store.h"
#include "flow/level_manager.h"
#include "tests/common/probe.h"

namespace rc::test::flow {

struct AdCalls {
    int interstitials = 0;
    int bigBannerRequests = 0;
    int bigBannerHides = 0;
    int rewardedVideos = 0;
};
inline AdCalls adCalls;

class InterstitialAds : public Component {
    RC_COMPONENT(InterstitialAds, Component)
    void ShowInterstitial() { ++adCalls.interstitials; }
    static void describe(Describe<InterstitialAds>& d) { d.op("ShowInterstitial", &InterstitialAds::ShowInterstitial); }
};

class RewardedVideo : public Component {
    RC_COMPONENT(RewardedVideo, Component)
    void ShowRewardedVideo() { ++adCalls.rewardedVideos; }
    static void describe(Describe<RewardedVideo>& d) { d.op("ShowRewardedVideo", &RewardedVideo::ShowRewardedVideo); }
};

class BigBannerAd : public Component {
    RC_COMPONENT(BigBannerAd, Component)
    void RequestBigBannerAd() { ++adCalls.bigBannerRequests; }
    void HideBigBanner() { ++adCalls.bigBannerHides; }
    static void describe(Describe<BigBannerAd>& d) {
        d.op("RequestBigBannerAd", &BigBannerAd::RequestBigBannerAd).op("HideBigBanner", &BigBannerAd::HideBigBanner);
    }
};

/// A world with the ad objects "AdsManager" and "BigBannerAd", and scenes that
/// can be loaded by name (each builds one object named after the scene).
class FlowTest : public WorldTest {
protected:
    FlowTest() {
        adCalls = {};
        std::vector<std::string> scenes = {"MainMenu", "LoadingLevelManager", "LoadingMainMenu", "LevelSelection",
                                           "CharacterSelection", "Loading", "GamePlay", "GraveScene", "Impssible"};
        for (const std::string& name : scenes)
            world.scenes().define(name, [name](World& w, std::string&) {
                w.createObject(name + "Marker");
                return true;
            });
        world.scenes().setBuildList(scenes);
    }
    // The mode is class-wide: leave none behind for the next test.
    ~FlowTest() override { LevelManager::levelMode = 0; }
    void addAdObjects() {
        GameObject& ads = world.createObject("AdsManager");
        ads.addComponent<InterstitialAds>();
        ads.addComponent<RewardedVideo>();
        world.createObject("BigBannerAd").addComponent<BigBannerAd>();
    }
    /// The scene a load was asked for, after the end of the frame ("" when none).
    std::string loadedScene() {
        const uint64_t before = world.scenes().loadCount();
        frame();
        return world.scenes().loadCount() > before ? world.scenes().activeScene() : std::string();
    }
    Store& store() { return world.store(); }
};

}  // namespace rc::test::flow
