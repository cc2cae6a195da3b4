// Two variant feed loaders with stores of their own, which the display does
// not read: what a player sees of them is their showing and hiding of the
// panels and their switching on of the slider list.
//   CrossPromoDataCall    the whole feed, its stages one after another;
//   CallForSliderImages   the slider pictures only.
// Both keep each picture as downloaded, hanging from its bottom-left corner.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/feed_document.h"
#include "engine/core/reflection.h"
#include "engine/media/field_kinds.h"
#include "engine/media/sprite.h"

namespace rc {

class CrossPromoDataCall : public Component {
    RC_COMPONENT(CrossPromoDataCall, Component)
    Ref<GameObject> CPShort;
    Ref<GameObject> CrossPromotionScroller;
    Ref<GameObject> JSONHandler;
    std::string CurrentAppPackageName;
    std::string FeedUrl;
    nlohmann::json jsonvale;

    static inline bool Fetched = false;
    static inline bool InterstitialAdsCP = false;
    static inline std::string title;
    static inline std::vector<std::string> icon, link, BackImageLink, InterStitialLink, GameName;
    static inline std::vector<SpriteRef> IconImages, BackImages, InterStitialImage;

    void start() override;
    static void describe(Describe<CrossPromoDataCall>& d);

private:
    Routine fetch();
    void showSlider();
};

class CallForSliderImages : public Component {
    RC_COMPONENT(CallForSliderImages, Component)
    Ref<GameObject> CrossPromotionSlider;
    Ref<GameObject> JsonHandlerScript;
    std::string CurrentAppPackageName;
    std::string FeedUrl;

    static inline bool Fetched = false;
    static inline std::string title;
    static inline std::vector<std::string> BackImageLink;
    static inline std::vector<SpriteRef> BackImages;

    void start() override;
    static void describe(Describe<CallForSliderImages>& d);

private:
    Routine fetch();
    void showSlider();
};

}  // namespace rc
