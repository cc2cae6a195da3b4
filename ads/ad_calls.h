// The ad requests other subsystems make, reaching the ad components by the
// scene-object names they stand on. False when the object or component is missing.
#pragma once

#include <string>

namespace rc {

class World;

bool requestBigBanner(World& w);
bool hideBigBanner(World& w);
bool showInterstitial(World& w);
/// Sets the reward tag (when `tag` is not empty) and asks for a rewarded video.
bool showRewardedVideo(World& w, const std::string& tag = {});

}  // namespace rc
