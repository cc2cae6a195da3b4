/*
 * Loads icons and links from its own feed address into the parsejson record and puts the first
 * icon on the button. start() runs startWhenReachable(), which checks the network and then awaits
 * load(); that reads the texts first and downloads the pictures one by one. Unlike the other
 * loaders it filters out no own entry and keeps its data per instance. CrossPromotionClick opens
 * the link that countlocal selects.
 */
#include "ads/json_offline.h"

#include <nlohmann/json.hpp>

#include "ads/feed_document.h"
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "engine/services/app_services.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "engine/media/field_kinds.h"

namespace rc {

Value FieldTraits<parseJSON1>::toValue(const parseJSON1& m) {
    nlohmann::json images = nlohmann::json::array();
    // Each picture is written as the text its own field traits give.
    for (const SpriteRef& s : m.images) images.push_back(std::get<std::string>(FieldTraits<SpriteRef>::toValue(s).data));
    const nlohmann::json out{{"title", m.title}, {"icon", m.icon}, {"link", m.link}, {"images", images}};
    return Value(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool FieldTraits<parseJSON1>::fromValue(const Value&, parseJSON1&, std::string& err) {
    err = "the icon record is read from the feed, never set";
    return false;
}

void JsonOffline::start() { startRoutine(startWhenReachable()); }

Routine JsonOffline::startWhenReachable() {
    if (!world().app().reachable()) {
        co_await wait(2.0);
        // One retry only: if the network is still out after two seconds, or DataLoaded was set
        // meanwhile, the routine ends.
        if (!world().app().reachable() || DataLoaded) co_return;
    }
    DataLoaded = true;
    co_await startRoutine(load());
}

Routine JsonOffline::load() {
    co_await wait(1.0);
    const auto doc = feedFromResponse(world(), co_await webText(OfflineUrl));
    if (!doc) co_return;
    const nlohmann::json& games = (*doc)["games"];
    parsejson = parseJSON1{};
    parsejson.title = feedTitle(*doc);
    std::string why;
    for (size_t i = 0; i < games.size(); ++i) {
        auto icon = feedEntryText(games[i], i, "icon", why);
        // The link is looked up only when the icon was found, so why names the first missing key
        // and testing link covers both.
        auto link = icon ? feedEntryText(games[i], i, "linkofgame", why) : std::nullopt;
        if (!link) {
            logFeedStop(world(), OfflineUrl, why);
            // Leaves the loop, not the routine: the games before the bad entry are still used.
            break;
        }
        parsejson.icon.push_back(std::move(*icon));
        parsejson.link.push_back(std::move(*link));
    }
    // The download loop reads icon[count] before testing the size, and images[0] is used later, so
    // at least one entry is needed.
    if (parsejson.icon.empty()) co_return;
    // The index is the exposed field itself; after three icons it rests at 2.
    for (count = 0;; ++count) {
        co_await wait(0.5);
        const WebResult p = co_await webPicture(parsejson.icon[static_cast<size_t>(count)]);
        parsejson.images.push_back(pivotBottomLeft(p.picture));
        if (static_cast<size_t>(count) + 1 >= parsejson.icon.size()) break;
    }
    co_await wait(3.0);
    if (GameObject* button = world().findWithTag("CPButton"))
        if (auto* image = button->getComponent<Image>()) image->picture = parsejson.images[0];
    // Counts from one: the value 1 stands for the first icon and link.
    countlocal = 1;
}

void JsonOffline::CrossPromotionClick() {
    // Both 0 and 1 select link[0], so a press works once the links are read, even before the icon
    // is shown; with no links nothing opens.
    const size_t i = countlocal > 0 ? static_cast<size_t>(countlocal - 1) : 0;
    if (i < parsejson.link.size()) world().app().openLink(parsejson.link[i]);
}

void JsonOffline::describe(Describe<JsonOffline>& d) {
    d.field("OfflineUrl", &JsonOffline::OfflineUrl)
        .field("count", &JsonOffline::count)
        .field("countlocal", &JsonOffline::countlocal)
        .field("DataLoaded", &JsonOffline::DataLoaded)
        .field("parsejson", &JsonOffline::parsejson)
        .op("CrossPromotionClick", &JsonOffline::CrossPromotionClick);
}

}  // namespace rc
