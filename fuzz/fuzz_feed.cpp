// The cross-promotion document from any bytes: parsed under the reader's limits,
// then read the way the feed loader reads it (games, own entry, texts, switches).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/feed_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    auto doc = rc::parseFeedDocument(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", why);
    if (!doc) return 0;
    rc::feedTitle(*doc);
    const nlohmann::json* games = rc::feedGames(*doc, why);
    if (!games) return 0;
    for (size_t i = 0; i < games->size(); ++i) {
        const nlohmann::json& entry = (*games)[i];
        rc::feedIsOwn(entry, i, "com.robotcity.game", why);
        for (const char* key : {"icon", "linkofgame", "BackImage", "InterstitialImage", "GameName", "BannerAd",
                                "Interstitial", "Slider"})
            if (auto text = rc::feedEntryText(entry, i, key, why)) rc::feedInteger(*text);
    }
    return 0;
}
