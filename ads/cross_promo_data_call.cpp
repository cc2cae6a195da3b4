/*
 * Holds two independent feed loaders, each with its own Fetched flag and class-wide lists.
 * CrossPromoDataCall goes through the feed in three stages, collecting texts and then downloading
 * that stage's pictures before the next stage begins, and reveals a panel or sets a flag after
 * each. CallForSliderImages does the same for the slider pictures alone. In both, Fetched is set
 * only at the very end, after which a later start() shows the slider without a request.
 */
#include "ads/cross_promo_data_call.h"

#include "ads/json_scroll_handler.h"
#include "common/display.h"
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "engine/services/log.h"

namespace rc {

// ---- CrossPromoDataCall ----

void CrossPromoDataCall::start() {
    if (Fetched) {
        setShown(CPShort, true);
        showSlider();
    } else {
        startRoutine(fetch());
    }
    // fetch() appends only after its web request, so clearing here, after it was started, relies
    // on that request not completing at once.
    for (auto* list : {&icon, &link, &BackImageLink, &InterStitialLink, &GameName}) list->clear();
    for (auto* list : {&IconImages, &BackImages, &InterStitialImage}) list->clear();
}

void CrossPromoDataCall::showSlider() {
    setShown(CrossPromotionScroller, true);
    switchOnSliderList(JSONHandler.get());
}

Routine CrossPromoDataCall::fetch() {
    const WebResult r = co_await webText(FeedUrl);
    auto doc = feedFromResponse(world(), r);
    // A failed request hides both panels; a rejected document ends the routine at the next check
    // with the panels untouched.
    if (!r.ok) {
        setShown(CPShort, false);
        setShown(CrossPromotionScroller, false);
    }
    if (!doc) co_return;
    jsonvale = std::move(*doc);
    // Points into the jsonvale member, which has to stay unchanged while the stages below wait for
    // their downloads.
    const nlohmann::json* games = &jsonvale["games"];
    title = feedTitle(jsonvale);
    std::string why;

    // Each stage collects its keys of the other games, then downloads its pictures.
    struct Stage {
        // Feed keys, each with the list its text is appended to. The lists are class-wide, so the
        // pointers hold across every wait.
        std::vector<std::pair<const char*, std::vector<std::string>*>> keys;
        // The list of picture links to download, one of those filled through keys.
        std::vector<std::string>* pictures;
        std::vector<SpriteRef>* into;
    };
    // The order matters: the checks on s after each download rely on these positions.
    const Stage stages[] = {
        {{{"image", &BackImageLink}, {"linkofgame", &link}}, &BackImageLink, &BackImages},
        {{{"icon", &icon}}, &icon, &IconImages},
        {{{"fullimage", &InterStitialLink}, {"GameName", &GameName}}, &InterStitialLink, &InterStitialImage},
    };
    for (size_t s = 0; s < 3; ++s) {
        for (size_t i = 0; i < games->size(); ++i) {
            const auto own = feedIsOwn((*games)[i], i, CurrentAppPackageName, why);
            // Stopping here leaves Fetched false, so the next start() requests the feed again;
            // whatever earlier stages revealed stays shown.
            if (!own) co_return logFeedStop(world(), FeedUrl, why);
            if (*own) continue;
            // A stage's keys are read together for each game, so its lists line up:
            // BackImageLink[i] and link[i] belong to the same game.
            for (const auto& [key, into] : stages[s].keys) {
                auto text = feedEntryText((*games)[i], i, key, why);
                if (!text) co_return logFeedStop(world(), FeedUrl, why);
                into->push_back(std::move(*text));
            }
        }
        // Waiting for the download routine is what puts the stages in sequence: icon keys are not
        // even read until the slider pictures are done.
        co_await startRoutine(downloadPictures(stages[s].pictures, stages[s].into));
        if (s == 0) showSlider();
        if (s == 1) setShown(CPShort, true);
        if (s == 2) InterstitialAdsCP = true;
    }
    Fetched = true;
}

void CrossPromoDataCall::describe(Describe<CrossPromoDataCall>& d) {
    d.field("CPShort", &CrossPromoDataCall::CPShort)
        .field("CrossPromotionScroller", &CrossPromoDataCall::CrossPromotionScroller)
        .field("JSONHandler", &CrossPromoDataCall::JSONHandler)
        .field("CurrentAppPackageName", &CrossPromoDataCall::CurrentAppPackageName)
        .field("FeedUrl", &CrossPromoDataCall::FeedUrl)
        .field("jsonvale", &CrossPromoDataCall::jsonvale)
        .global("Fetched", &CrossPromoDataCall::Fetched)
        .global("InterstitialAdsCP", &CrossPromoDataCall::InterstitialAdsCP)
        .global("title", &CrossPromoDataCall::title)
        .global("icon", &CrossPromoDataCall::icon)
        .global("link", &CrossPromoDataCall::link)
        .global("BackImageLink", &CrossPromoDataCall::BackImageLink)
        .global("InterStitialLink", &CrossPromoDataCall::InterStitialLink)
        .global("GameName", &CrossPromoDataCall::GameName)
        .global("IconImages", &CrossPromoDataCall::IconImages)
        .global("BackImages", &CrossPromoDataCall::BackImages)
        .global("InterStitialImage", &CrossPromoDataCall::InterStitialImage);
}

// ---- CallForSliderImages ----

void CallForSliderImages::start() {
    // This is the class's own flag; a feed loaded by CrossPromoDataCall does not count here.
    if (Fetched) {
        showSlider();
        return;
    }
    startRoutine(fetch());
}

void CallForSliderImages::showSlider() {
    setShown(CrossPromotionSlider, true);
    switchOnSliderList(JsonHandlerScript.get());
}

Routine CallForSliderImages::fetch() {
    const WebResult r = co_await webText(FeedUrl);
    // Kept in the routine itself rather than in a field; games below points into it.
    const auto doc = feedFromResponse(world(), r);
    if (!r.ok) setShown(CrossPromotionSlider, false);
    if (!doc) co_return;
    // doc is const, and operator[] on const JSON needs the key to exist; feedFromResponse has made
    // sure of that.
    const nlohmann::json* games = &(*doc)["games"];
    title = feedTitle(*doc);
    std::string why;
    // Cleared only once a usable document is in hand, so a failed request leaves the earlier lists
    // alone.
    BackImageLink.clear();
    BackImages.clear();
    for (size_t i = 0; i < games->size(); ++i) {
        const auto own = feedIsOwn((*games)[i], i, CurrentAppPackageName, why);
        // Three outcomes: no package name leaves own empty, the own entry gives no image and is
        // skipped, and another game must have an "image" text.
        auto image = own && !*own ? feedEntryText((*games)[i], i, "image", why) : std::nullopt;
        // Either missing key stops the feed, and why names the one that failed.
        if (!own || (!*own && !image)) co_return logFeedStop(world(), FeedUrl, why);
        if (image) BackImageLink.push_back(std::move(*image));
    }
    co_await startRoutine(downloadPictures(&BackImageLink, &BackImages));
    showSlider();
    Fetched = true;
}

void CallForSliderImages::describe(Describe<CallForSliderImages>& d) {
    d.field("CrossPromotionSlider", &CallForSliderImages::CrossPromotionSlider)
        .field("JsonHandlerScript", &CallForSliderImages::JsonHandlerScript)
        .field("CurrentAppPackageName", &CallForSliderImages::CurrentAppPackageName)
        .field("FeedUrl", &CallForSliderImages::FeedUrl)
        .global("Fetched", &CallForSliderImages::Fetched)
        .global("title", &CallForSliderImages::title)
        .global("BackImageLink", &CallForSliderImages::BackImageLink)
        .global("BackImages", &CallForSliderImages::BackImages);
}

}  // namespace rc
