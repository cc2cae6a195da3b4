// The in-house cross-promotion card on "Interstitial": one promoted game's
// full-screen picture and name, an install button, and a close button that
// appears 2 s after the card. Successive cards walk the games in feed order.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace rc {

class Image;
class Text;

class Orvo_Ads : public Component {
    RC_COMPONENT(Orvo_Ads, Component)
    Ref<Image> MainImage;
    Ref<Text> Name;
    Ref<GameObject> interstitialPanel;
    Ref<GameObject> CrossButton;
    int32_t count = 0;
    std::string GameLink;

    void ShowInterstitial();
    void InstallNow();
    void Cross();
    /// Whether a card is up (the scenario runner's "ads close" closes it).
    bool cardOnScreen() const;
    static void describe(Describe<Orvo_Ads>& d);

private:
    Routine showCrossLater();
    RoutineHandle crossTimer_;
};

}  // namespace rc
