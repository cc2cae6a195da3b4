/*
 * Loads the cross-promotion feed and turns it into the shared parseJSON lists and pictures that
 * the promotion panels draw on. start() either shows the panels at once, when Fetched is already
 * set, or runs fetch(), which hands the checked document to process(). That walks the games three
 * times, filling text lists and starting a chain() after each walk; a chain downloads the pictures
 * of one list and then reveals its part of the display. Fetched, the switches and the lists are
 * class-wide, so they carry over to later instances.
 */
#include "ads/call_for_data.h"

#include "ads/json_scroll_handler.h"
#include "common/display.h"
#include "ads/parse_json.h"
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "engine/services/log.h"

namespace rc {

void CallForData::start() {
    // Fetched stays false after a failed request or a document that stopped partway, so the next
    // instance to start tries again.
    if (!Fetched) {
        startRoutine(fetch());
        return;
    }
    showPanels();
}

void CallForData::hidePanel() { setShown(CrossPromotionScroller, false); }

void CallForData::showSlider() {
    setShown(CrossPromotionScroller, true);
    switchOnSliderList(JSONHandler.get());
}

void CallForData::showPanels() {
    setShown(CPShort, true);
    showSlider();
}

void CallForData::hidePanels() {
    setShown(CPShort, false);
    setShown(CrossPromotionScroller, false);
}

Routine CallForData::fetch() {
    const WebResult r = co_await webText(FeedUrl);
    auto doc = feedFromResponse(world(), r);
    // Only a failed request hides the panels; a document that arrives but is rejected leaves them
    // as they were.
    if (!r.ok) hidePanels();
    // Set when the three passes are through, not when the pictures are in: chains may still be
    // downloading.
    if (doc && process(std::move(*doc))) Fetched = true;
}

bool CallForData::process(nlohmann::json doc) {
    std::string why;
    auto refuse = [&] {
        logFeedStop(world(), FeedUrl, why);
        return false;
    };
    jsonvale = std::move(doc);
    // Points into the member, so it must be taken after the move above. feedFromResponse has
    // already checked that "games" is an array.
    const nlohmann::json* games = &jsonvale["games"];
    parseJSON::title = feedTitle(jsonvale);
    // The passes only append, so whatever an earlier attempt left has to go first.
    parseJSON::clearLists();

    // The return value says whether the entry has a package name at all; the answer itself goes to
    // own.
    auto isOwn = [&](const nlohmann::json& entry, size_t i, bool& own) {
        const auto is = feedIsOwn(entry, i, CurrentAppPackageName, why);
        own = is.value_or(false);
        return is.has_value();
    };
    auto append = [&](const nlohmann::json& entry, size_t i, const char* key, std::vector<std::string>& to) {
        auto text = feedEntryText(entry, i, key, why);
        if (text) to.push_back(std::move(*text));
        return text.has_value();
    };

    // First pass: the own switches, the icons and links of the others.
    for (size_t i = 0; i < games->size(); ++i) {
        const nlohmann::json& entry = (*games)[i];
        bool own = false;
        if (!isOwn(entry, i, own)) return refuse();
        if (!own) {
            // Own entries add nothing, so list positions differ from feed positions: with games
            // [own, A, B], icon[0] and link[0] belong to A.
            if (!append(entry, i, "icon", parseJSON::icon) || !append(entry, i, "linkofgame", parseJSON::link))
                return refuse();
            continue;
        }
        // The own entry must carry all three keys. The text "1" and the number 1 both read as 1,
        // while true becomes "true" and stops the document.
        for (auto [key, into] : {std::pair{"BannerAd", &Banner}, std::pair{"Interstitial", &interstitial},
                                 std::pair{"Slider", &slider}}) {
            auto text = feedEntryText(entry, i, key, why);
            if (!text) return refuse();
            auto value = feedInteger(*text);
            if (!value) {
                why = "/games/" + std::to_string(i) + "/" + key + ": " + Log::printable(*text, 40) +
                      " is not a decimal integer";
                return refuse();
            }
            *into = *value;
        }
    }
    BackImagesDone = true;
    startRoutine(chain(Chain::Slider));

    for (size_t i = 0; i < games->size(); ++i) {
        bool own = false;
        // The why text is filled in by the lambdas, so refuse() must follow directly on the check
        // that failed.
        if (!isOwn((*games)[i], i, own)) return refuse();
        if (!own && !append((*games)[i], i, "image", parseJSON::BackImageLink)) return refuse();
    }
    IconImagesDone = true;
    startRoutine(chain(Chain::Icon));

    for (size_t i = 0; i < games->size(); ++i) {
        bool own = false;
        if (!isOwn((*games)[i], i, own)) return refuse();
        if (own) continue;
        if (!append((*games)[i], i, "fullimage", parseJSON::InterStitialLink) ||
            !append((*games)[i], i, "GameName", parseJSON::GameName))
            return refuse();
    }
    InterstitialImagesDone = true;
    startRoutine(chain(Chain::FullScreen));
    return true;
}

Routine CallForData::chain(Chain which) {
    const bool* flag = which == Chain::Slider ? &BackImagesDone
                       : which == Chain::Icon ? &IconImagesDone
                                              : &InterstitialImagesDone;
    // Waits on a member of this component through a pointer, so the flag is read afresh at each
    // check.
    co_await waitUntil([flag] { return *flag; });
    auto& links = which == Chain::Slider ? parseJSON::BackImageLink
                  : which == Chain::Icon ? parseJSON::icon
                                         : parseJSON::InterStitialLink;
    auto& images = which == Chain::Slider ? parseJSON::BackImages
                   : which == Chain::Icon ? parseJSON::IconImages
                                          : parseJSON::InterStitialImage;
    // links refers to the shared list and its size is read again on each turn, so entries added
    // while a download was pending are included.
    for (size_t i = 0; i < links.size(); ++i) {
        const WebResult r = co_await webPicture(links[i]);
        // Added without looking at r.ok, which keeps one slot per link and images[i] in step with
        // links[i].
        images.push_back(r.picture);
    }
    switch (which) {
        case Chain::Slider: showSlider(); break;
        case Chain::Icon: setShown(CPShort, true); break;
        case Chain::FullScreen: InterstitialAdsCP = true; break;
    }
}

void CallForData::describe(Describe<CallForData>& d) {
    d.field("CPShort", &CallForData::CPShort)
        .field("CrossPromotionScroller", &CallForData::CrossPromotionScroller)
        .field("JSONHandler", &CallForData::JSONHandler)
        .field("CurrentAppPackageName", &CallForData::CurrentAppPackageName)
        .field("FeedUrl", &CallForData::FeedUrl)
        .field("BackImagesDone", &CallForData::BackImagesDone)
        .field("IconImagesDone", &CallForData::IconImagesDone)
        .field("InterstitialImagesDone", &CallForData::InterstitialImagesDone)
        .field("jsonvale", &CallForData::jsonvale)
        .global("Fetched", &CallForData::Fetched)
        .global("InterstitialAdsCP", &CallForData::InterstitialAdsCP)
        .global("Banner", &CallForData::Banner)
        .global("interstitial", &CallForData::interstitial)
        .global("slider", &CallForData::slider)
        .op("hidePanel", &CallForData::hidePanel);
}

}  // namespace rc
