/*
 * Turns a feed response into a checked JSON document and reads single values out of it for the
 * loaders. feedFromResponse is the way in: it parses, checks for the "games" array and logs any
 * failure, so its callers need only test the result. The entry readers do not log; they fill why,
 * and the caller passes that to logFeedStop. The rest downloads pictures in list order and lets a
 * JSON document act as a component field.
 */
#include "ads/feed_document.h"

#include <charconv>
#include <limits>

#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "engine/scene/json_reader.h"
#include "engine/services/log.h"

namespace rc {

std::optional<nlohmann::json> feedFromResponse(World& w, const WebResult& r) {
    if (!r.ok) {
        w.log().error("ERROR: " + r.error);
        return std::nullopt;
    }
    std::string why;
    auto doc = parseFeedDocument(r.body, r.url, why);
    // Called only for its check; the callers look up "games" again themselves.
    if (doc && !feedGames(*doc, why)) doc.reset();
    if (!doc) logFeedStop(w, r.url, why);
    return doc;
}

void logFeedStop(World& w, const std::string& url, const std::string& why) {
    w.log().warning("Cross-promotion document " + Log::printable(url, 120) + " stops: " + why);
}

std::string feedTitle(const nlohmann::json& doc) {
    auto it = doc.find("title");
    return it == doc.end() ? std::string() : feedText(*it);
}

std::optional<nlohmann::json> parseFeedDocument(std::string_view body, const std::string& url, std::string& why) {
    nlohmann::json doc;
    ContentErrors errors;
    if (!parseContentJson(body, url, doc, errors)) {
        // The parser can fail without listing an error, hence the general text.
        why = errors.empty() ? "not valid JSON" : errors.front().text();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = Log::printable(url, 120) + ": expected an object at the top";
        return std::nullopt;
    }
    return doc;
}

std::string feedText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Compact output, so 7 becomes "7". Invalid UTF-8 is replaced, because dump would otherwise
    // throw on it.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<int32_t> feedInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    // A sign alone, a space or a decimal point gives nullopt: "+", " 1" and "1.0" are all refused.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Stopping early keeps long digit strings from overflowing int64_t. The extra 1 lets
        // "-2147483648" through exactly, while "99999999999" stops at 9999999999 and is cut to
        // 2147483647.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) break;  // saturates below
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::optional<std::string> feedEntryText(const nlohmann::json& entry, size_t index, const char* key, std::string& why) {
    // An entry that is not an object gets the same message as one without the key.
    if (entry.is_object()) {
        auto it = entry.find(key);
        if (it != entry.end()) return feedText(*it);
    }
    // The index is the position in the feed, own entry included: index 2 and key icon give
    // /games/2: no "icon".
    why = "/games/" + std::to_string(index) + ": no \"" + key + "\"";
    return std::nullopt;
}

const nlohmann::json* feedGames(const nlohmann::json& doc, std::string& why) {
    auto it = doc.find("games");
    if (it == doc.end() || !it->is_array()) {
        why = "/games: expected an array of games";
        return nullptr;
    }
    return &*it;
}

std::optional<bool> feedIsOwn(const nlohmann::json& entry, size_t index, const std::string& ownPackage, std::string& why) {
    auto name = feedEntryText(entry, index, "packagename", why);
    // Kept apart from false, so that an entry without a package name is not taken for another
    // game.
    if (!name) return std::nullopt;
    return *name == ownPackage;
}

SpriteRef pivotBottomLeft(const SpriteRef& p) {
    // A null picture stays null, so downloadPictures still adds one slot per link.
    if (!p) return p;
    auto copy = std::make_shared<Sprite>(*p);
    copy->pivot = {0.f, 0.f};
    return copy;
}

Routine downloadPictures(const std::vector<std::string>* links, std::vector<SpriteRef>* into) {
    for (size_t i = 0; i < links->size(); ++i) {
        const WebResult r = co_await webPicture((*links)[i]);
        into->push_back(pivotBottomLeft(r.picture));
    }
}

Value FieldTraits<nlohmann::json>::toValue(const nlohmann::json& m) {
    // Null reads as "", the one value fromValue accepts, so an empty document can be written back.
    if (m.is_null()) return Value(std::string());
    return Value(Log::printable(feedText(m), 2000));
}

bool FieldTraits<nlohmann::json>::fromValue(const Value& v, nlohmann::json& out, std::string& err) {
    // Gives null when the value holds another type, which then falls through to the refusal with
    // out untouched.
    auto* s = std::get_if<std::string>(&v.data);
    if (s && s->empty()) {
        out = nullptr;
        return true;
    }
    err = "the parsed document is read from the feed; only \"\" (none) can be written";
    return false;
}

}  // namespace rc
