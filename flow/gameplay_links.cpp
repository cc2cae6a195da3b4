/*
 * Helpers that let a play-scene controller chain its steps: a false result means the object was
 * missing, so the caller can stop at that point. Ads are reached by object, component and method
 * name, and the form numbers are statics of six form classes that are cleared together.
 */
#include "flow/gameplay_links.h"

#include "ads/rewarded_video.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/by_name.h"

namespace rc {

bool setShown(const Ref<GameObject>& o, bool on) {
    if (!o) return false;
    o->setActive(on);
    return true;
}

bool setText(const Ref<Text>& t, const std::string& s) {
    if (!t) return false;
    t->text = s;
    return true;
}

void setJoystickImages(World& w, bool on) {
    for (const char* tag : {"JoyStick1", "JoyStick2"})
        for (GameObject* o : w.findAllWithTag(tag))
            if (Image* img = o->getComponent<Image>()) img->setEnabled(on);
}

bool requestBigBanner(World& w) { return callOnNamed(w, "BigBannerAd", "BigBannerAd", "RequestBigBannerAd"); }
bool hideBigBanner(World& w) { return callOnNamed(w, "BigBannerAd", "BigBannerAd", "HideBigBanner"); }
bool showInterstitial(World& w) { return callOnNamed(w, "AdsManager", "InterstitialAds", "ShowInterstitial"); }

// An empty tag leaves Reward_Check as it was. A given tag is stored before the call, so
// ShowRewardedVideo already finds it in place.
bool showRewardedVideo(World& w, const std::string& tag) {
    if (!tag.empty()) RewardedVideo::Reward_Check = tag;
    return callOnNamed(w, "AdsManager", "RewardedVideo", "ShowRewardedVideo");
}

void clearFormNumbers() {
    SpidoEnvironmentCars::vehicleNumber = 0;
    WheelChairEnv::vehiclewheelchairNumber = 0;
    Flying_Bat_Button::VehNum = 0;
    Flying_Car_Button::VehNum = 0;
    Flying_YelloBat_Button::VehNum = 0;
    Flying_Chair_Button::VehNum = 0;
}

}  // namespace rc
