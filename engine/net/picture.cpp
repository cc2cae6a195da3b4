#include "engine/net/picture.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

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

// Bytes a PNG's pixel data inflates to: each row of each interlace pass has its
// filter byte and its samples packed to whole bytes.
size_t pngDataSize(uint32_t w, uint32_t h, int bitsPerPixel, bool interlaced) {
    auto rows = [&](uint32_t width, uint32_t height) -> size_t {
        if (width == 0 || height == 0) return 0;
        return height * ((static_cast<size_t>(width) * bitsPerPixel + 7) / 8 + 1);
    };
    if (!interlaced) return rows(w, h);
    static constexpr uint32_t kX0[7] = {0, 4, 0, 2, 0, 1, 0}, kY0[7] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr uint32_t kDx[7] = {8, 8, 4, 4, 2, 2, 1}, kDy[7] = {8, 8, 8, 4, 4, 2, 2};
    size_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const uint32_t pw = w > kX0[pass] ? (w - kX0[pass] + kDx[pass] - 1) / kDx[pass] : 0;
        const uint32_t ph = h > kY0[pass] ? (h - kY0[pass] + kDy[pass] - 1) / kDy[pass] : 0;
        total += rows(pw, ph);
    }
    return total;
}

// The decoder trusts a PNG's own sizes: it grows its buffer to the length a chunk
// claims, and inflates the pixel data for as long as the stream runs, so a few
// hundred bytes can ask for gigabytes. Walk the chunks first, refuse one that runs
// past the end, and inflate once into a buffer of the size the header allows: a
// stream that does not end within it is refused before the decoder sees it. The
// decoder ignores bytes after the pixels; a little of that is still let through.
// Called once the header has been read.
bool pngFitsItsHeader(std::string_view bytes, std::string& why) {
    std::string data;
    bool rawDeflate = false;  // a CgBI chunk: deflate without the zlib header
    uint32_t w = 0, h = 0;
    int bitsPerPixel = 0;
    bool interlaced = false;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (bytes.size() - at < 12 || bigEndian32(bytes, at) > bytes.size() - at - 12) {
            why = "PNG data is cut off";
            return false;
        }
        const size_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view body = bytes.substr(at + 8, length);
        if (type == "IHDR" && length == 13 && bitsPerPixel == 0) {  // a second one is the decoder's to refuse
            w = bigEndian32(body, 0);
            h = bigEndian32(body, 4);
            const int depth = static_cast<unsigned char>(body[8]);
            const int colour = static_cast<unsigned char>(body[9]);
            const int samples = colour == 3 ? 1 : (colour & 2 ? 3 : 1) + (colour & 4 ? 1 : 0);
            bitsPerPixel = samples * depth;
            interlaced = body[12] != 0;
        } else if (type == "CgBI") {
            rawDeflate = true;
        } else if (type == "IDAT") {
            data.append(body);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    constexpr size_t kTrailingBytes = 64 * 1024;
    const size_t pixelBytes = pngDataSize(w, h, bitsPerPixel, interlaced);
    const size_t limit = pixelBytes + kTrailingBytes;
    if (pixelBytes == 0 || limit > static_cast<size_t>(INT_MAX) || data.size() > static_cast<size_t>(INT_MAX)) {
        why = "PNG header gives no pixel data size";
        return false;
    }
    const auto out = std::make_unique_for_overwrite<char[]>(limit);
    const int olen = static_cast<int>(limit), ilen = static_cast<int>(data.size());
    const int got = rawDeflate ? stbi_zlib_decode_noheader_buffer(out.get(), olen, data.data(), ilen)
                               : stbi_zlib_decode_buffer(out.get(), olen, data.data(), ilen);
    if (got < 0) {
        why = "PNG data does not inflate within its " + std::to_string(w) + " x " + std::to_string(h) + " pixels (" +
              std::to_string(pixelBytes) + " bytes and " + std::to_string(kTrailingBytes) +
              " after them): " + stbi_failure_reason();
        return false;
    }
    return true;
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
    if (png && !pngFitsItsHeader(bytes, why)) return nullptr;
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
