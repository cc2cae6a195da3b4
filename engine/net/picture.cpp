#include "engine/net/picture.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include <stb_image.h>

namespace rc {

namespace {

bool startsWith(std::string_view bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

SpriteRef decodePicture(std::string_view bytes, const std::string& name, std::string& why) {
    why.clear();
    const bool png = startsWith(bytes, "\x89PNG\r\n\x1a\n");
    const bool jpeg = startsWith(bytes, "\xff\xd8\xff");
    if (!png && !jpeg) {
        why = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        why = "picture data too large";
        return nullptr;
    }
    // The decoder fills a cut-off JPEG with grey and calls it a success.
    if (jpeg && bytes.substr(bytes.size() > 4096 ? bytes.size() - 4096 : 0).find("\xff\xd9") == std::string_view::npos) {
        why = "JPEG picture is cut off (no end marker)";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    // The header first: a small file may claim a huge picture.
    int w = 0, h = 0, channels = 0;
    // The decoder refuses some huge PNG headers itself ("too large"); name the size.
    if (png && bytes.size() >= 24 && (bigEndian32(bytes, 16) > kMaxPictureSide || bigEndian32(bytes, 20) > kMaxPictureSide)) {
        why = "picture of " + std::to_string(bigEndian32(bytes, 16)) + " x " + std::to_string(bigEndian32(bytes, 20)) +
              " is larger than " + std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide);
        return nullptr;
    }
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        why = std::string("unreadable picture header: ") + stbi_failure_reason();
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        why = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than " +
              std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide);
        return nullptr;
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &w, &h, &channels, 4),
                                                      stbi_image_free);
    if (!pixels) {
        why = std::string("picture does not decode: ") + stbi_failure_reason();
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = w;
    sprite->height = h;
    sprite->pixels.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    return sprite;
}

SpriteRef placeholderPicture(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

bool isPlaceholder(const SpriteRef& picture) { return !picture || picture->width == 0 || picture->height == 0; }

}  // namespace rc
