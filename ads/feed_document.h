// Reading the cross-promotion document: the body parsed under the content
// reader's limits (nesting, string sizes), values read as text, switches read
// as decimal integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/media/sprite.h"

namespace rc {

class World;
struct WebResult;

/// The document a feed request brought: parsed, an object with a "games" array.
/// nullopt after logging why not: "ERROR: " and the error text for a failed request,
/// or where the document stops for a bad one.
std::optional<nlohmann::json> feedFromResponse(World& w, const WebResult& r);
/// Logs where and why the document at `url` stops being read.
void logFeedStop(World& w, const std::string& url, const std::string& why);
/// "title" as text, "" when there is none.
std::string feedTitle(const nlohmann::json& doc);

/// The parsed document, or nullopt with `why` set (place and reason).
std::optional<nlohmann::json> parseFeedDocument(std::string_view body, const std::string& url, std::string& why);

/// A value as text: a string's characters, anything else its JSON text.
std::string feedText(const nlohmann::json& value);

/// `text` as a decimal integer ("-12", "0"); out-of-range values saturate.
/// nullopt when it is not one.
std::optional<int32_t> feedInteger(std::string_view text);

/// The value under `key` of entry `index` of "games" as text; nullopt, with `why`
/// naming the place, when the entry has no such key.
std::optional<std::string> feedEntryText(const nlohmann::json& entry, size_t index, const char* key, std::string& why);

/// The "games" array of `doc`, or nullptr with `why` set.
const nlohmann::json* feedGames(const nlohmann::json& doc, std::string& why);

/// Whether `entry` is this app's own (exact match of "packagename"); nullopt, with
/// `why` set, when it has no package name.
std::optional<bool> feedIsOwn(const nlohmann::json& entry, size_t index, const std::string& ownPackage, std::string& why);

/// Downloads `links` one after another (a routine of the component that starts it),
/// appending each picture as the download gives it, hung from its bottom-left corner.
/// Both lists must outlive the routine (class-wide stores do).
Routine downloadPictures(const std::vector<std::string>* links, std::vector<SpriteRef>* into);

/// The picture `p` hung from its bottom-left corner (a copy; `p` is shared).
SpriteRef pivotBottomLeft(const SpriteRef& p);

template <>
struct FieldTraits<nlohmann::json> {
    // Scripts read a parsed document as its JSON text (cut when long); it is never set.
    static constexpr FieldKind kind = FieldKind::String;
    static const TypeInfo* refType() { return nullptr; }
    static Value toValue(const nlohmann::json& m);
    static bool fromValue(const Value& v, nlohmann::json& out, std::string& err);
};

}  // namespace rc
