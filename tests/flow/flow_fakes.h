// A world for the flow screens: the ad stand-ins of tests/common, counting the
// calls the screens make, and scenes that load by name.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/store/store.h"
#include "flow/level_manager.h"
#include "tests/common/ad_stand_ins.h"
#include "tests/common/probe.h"

namespace rc::test::flow {

/// A world with the ad objects "AdsManager" and "BigBannerAd", and scenes that
/// can be loaded by name (each builds one object named after the scene).
class FlowTest : public WorldTest {
protected:
    FlowTest() {
        adCalls = &ads;
        std::vector<std::string> scenes = {"MainMenu", "LoadingLevelManager", "LoadingMainMenu", "LevelSelection",
                                           "CharacterSelection", "Loading", "GamePlay", "GraveScene", "Impssible"};
        for (const std::string& name : scenes)
            world.scenes().define(name, [name](World& w, std::string&) {
                w.createObject(name + "Marker");
                return true;
            });
        world.scenes().setBuildList(scenes);
    }
    ~FlowTest() override { adCalls = nullptr; }
    void addAdObjects() {
        GameObject& manager = world.createObject("AdsManager");
        manager.addComponent<InterstitialAds>();
        manager.addComponent<RewardedVideo>();
        world.createObject("BigBannerAd").addComponent<BigBannerAd>();
    }
    /// The scene a load was asked for, after the end of the frame ("" when none).
    std::string loadedScene() {
        const uint64_t before = world.scenes().loadCount();
        frame();
        return world.scenes().loadCount() > before ? world.scenes().activeScene() : std::string();
    }
    Store& store() { return world.store(); }
    AdCalls ads;
};

}  // namespace rc::test::flow
