// The cross-promotion feed loader: fetches the document once per run, leaves
// out this game's own entry, fills the store (parseJSON) in three passes and
// downloads the pictures in three chains that run side by side, showing the
// icon shortcut, the slider and arming the in-house card as each chain ends.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "ads/feed_document.h"
#include "engine/core/reflection.h"

namespace rc {

class CallForData : public Component {
    RC_COMPONENT(CallForData, Component)
    Ref<GameObject> CPShort;
    Ref<GameObject> CrossPromotionScroller;
    Ref<GameObject> JSONHandler;
    std::string CurrentAppPackageName;
    /// The cross-promotion endpoint (path "/games/getjson").
    std::string FeedUrl;

    bool BackImagesDone = false;
    bool IconImagesDone = false;
    bool InterstitialImagesDone = false;
    nlohmann::json jsonvale;

    /// The document was fetched and processed in this run.
    static inline bool Fetched = false;
    /// Every full-screen picture is in: the in-house card may be shown.
    static inline bool InterstitialAdsCP = false;
    /// This app's own switches from the feed; kept for others to consult.
    static inline int32_t Banner = 1;
    static inline int32_t interstitial = 1;
    static inline int32_t slider = 1;

    void start() override;
    void hidePanel();
    static void describe(Describe<CallForData>& d);

private:
    enum class Chain { Slider, Icon, FullScreen };
    Routine fetch();
    /// False when the document stops the passes (logged); the chains started so far go on.
    bool process(nlohmann::json doc);
    Routine chain(Chain which);
    void showSlider();
    void showPanels();
    void hidePanels();
};

}  // namespace rc
