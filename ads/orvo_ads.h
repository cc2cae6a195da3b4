// The in-house cross-promotion interstitial on "Interstitial". For now it has no
// card to show: the feed that fills it is not part of the game yet.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class Orvo_Ads : public Component {
    RC_COMPONENT(Orvo_Ads, Component)
    void ShowInterstitial() {}
    static void describe(Describe<Orvo_Ads>& d) { d.op("ShowInterstitial", &Orvo_Ads::ShowInterstitial); }
};

}  // namespace rc
