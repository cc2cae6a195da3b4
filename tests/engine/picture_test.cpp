// Picture decoding of hostile PNGs: chunks that run past the end, and pixel data
// that inflates far past what the header allows, are refused before the decoder
// grows a buffer for them; every layout of sample size and interlacing still
// decodes.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/picture.h"
#include "tests/common/http_test_server.h"

namespace rc::test {
namespace {

std::string bigEndian(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

uint32_t crc32(std::string_view bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string chunk(const std::string& type, const std::string& body) {
    return bigEndian(static_cast<uint32_t>(body.size())) + type + body + bigEndian(crc32(type + body));
}

// A zlib stream of stored blocks: the data goes in as it is, so a test sets the
// exact number of inflated bytes.
std::string zlibStored(const std::string& raw) {
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        out += char(last ? 1 : 0);
        out += {char(n & 0xff), char(n >> 8), char(~n & 0xff), char((~n >> 8) & 0xff)};
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return out + bigEndian((b << 16) | a);
}

struct Layout {
    uint32_t w, h;
    int depth, colour;  // as in the header: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    bool interlaced;
};

// The inflated size of a layout's pixel data, counted pixel by pixel over the
// seven interlace passes (one pass of every pixel when not interlaced).
size_t dataSize(const Layout& l) {
    struct Pass { uint32_t x0, y0, dx, dy; };
    const std::vector<Pass> passes = l.interlaced
        ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
        : std::vector<Pass>{{0, 0, 1, 1}};
    const int samples = l.colour == 3 ? 1 : l.colour == 0 ? 1 : l.colour == 4 ? 2 : l.colour == 2 ? 3 : 4;
    size_t total = 0;
    for (const Pass& p : passes) {
        for (uint32_t y = p.y0; y < l.h; y += p.dy) {
            size_t bits = 0;
            for (uint32_t x = p.x0; x < l.w; x += p.dx) bits += samples * l.depth;
            if (bits > 0) total += 1 + (bits + 7) / 8;
        }
    }
    return total;
}

std::string png(const Layout& l, const std::string& raw) {
    const std::string header = bigEndian(l.w) + bigEndian(l.h) + char(l.depth) + char(l.colour) + '\0' + '\0' +
                               char(l.interlaced ? 1 : 0);
    std::string out = "\x89PNG\r\n\x1a\n" + chunk("IHDR", header);
    if (l.colour == 3) out += chunk("PLTE", std::string("\x0a\x14\x1e\xff\xff\xff", 6));
    return out + chunk("IDAT", zlibStored(raw)) + chunk("IEND", "");
}

TEST(PictureTest, EveryLayoutDecodesWithItsDataAndIsRefusedWithFarMore) {
    const Layout layouts[] = {
        {7, 5, 8, 6, false}, {7, 5, 8, 6, true},  {1, 1, 1, 0, true},   {13, 11, 2, 3, true},
        {9, 3, 16, 2, true}, {3, 9, 8, 4, false}, {33, 17, 4, 0, true}, {2, 2, 16, 6, true},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(std::to_string(l.w) + " x " + std::to_string(l.h) + ", depth " + std::to_string(l.depth) +
                     ", colour " + std::to_string(l.colour) + (l.interlaced ? ", interlaced" : ""));
        // Filter byte 0 and sample bytes 0 throughout: palette index 0 everywhere.
        const std::string exact(dataSize(l), '\0');
        std::string why;
        SpriteRef picture = decodePicture(png(l, exact), "exact", why);
        ASSERT_TRUE(picture) << why;
        EXPECT_EQ(picture->width, static_cast<int>(l.w));
        EXPECT_EQ(picture->height, static_cast<int>(l.h));
        if (l.colour == 3) {
            EXPECT_EQ(picture->pixels[0], 0x0a);
            EXPECT_EQ(picture->pixels[2], 0x1e);
        }

        // The decoder ignores what follows the pixels: a little of it still passes.
        EXPECT_TRUE(decodePicture(png(l, exact + std::string(64 * 1024, '\0')), "trailing", why)) << why;
        EXPECT_FALSE(decodePicture(png(l, exact + std::string(64 * 1024 + 1, '\0')), "too much", why));
        EXPECT_NE(why.find("does not inflate within its " + std::to_string(l.w) + " x " + std::to_string(l.h) +
                           " pixels (" + std::to_string(exact.size()) + " bytes and 65536 after them)"),
                  std::string::npos)
            << why;
        EXPECT_FALSE(decodePicture(png(l, exact.substr(1)), "one less", why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(PictureTest, HostilePngsAreRefusedWithTheirReason) {
    // Found by the fuzzer: 165 bytes whose second IDAT claims 1.7 GB, so the decoder
    // grew its buffer to 2 GB before finding the data cut off.
    const std::string claimsHuge = std::string(
        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x40\x08\x06\0\0\0\xaa\x69\x71"
        "\xde\0\0\0\x6bIDATx\xda\xed\xd6\x41\x0d\0\0\x08\x03\x31\xe4\xe0\x5f\x05\xae\xc0\x07\xeb\x92\x33\xd0\xd7"
        "\x6a\xba\x37\xb9\x02\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x40\x16\xc0\x86\x0f\0\0"
        "\0\0\xb2\x01\xfc\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x9f\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
        "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x7c\xee\0\xe4\x34\x49\x9d\xa0\x72\x33\x66\0\0\x6bIDATx\xda\xed\x60\x82",
        165);
    const std::string whole = makePng(16, 16);
    const struct {
        const char* what;
        std::string bytes;
        const char* gives;
    } cases[] = {
        {"claims a huge chunk", claimsHuge, "PNG data is cut off"},
        {"cut off in its data", whole.substr(0, whole.size() - 20), "PNG data is cut off"},
        {"cut off after its header", whole.substr(0, 40), "PNG data is cut off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(decodePicture(c.bytes, c.what, why));
        EXPECT_NE(why.find(c.gives), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace rc::test
