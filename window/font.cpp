/*
 * Bakes a font file into one texture once, then lays out text from the stored glyph records
 * without needing the file again. load() fills atlas_, ranges_ and ascent_, and sets ready_ last.
 * quads() and width() both decode text with codePoints(), look up each record with glyph() and
 * scale it from the baked size, so they must advance the pen alike or measured and drawn text
 * drift apart.
 */
#include "window/font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/services/log.h"
#include "engine/ui/utf8.h"

namespace rc {

bool Font::load(const std::string& path, Log& log) {
    ready_ = false;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The emptiness test comes first, since the stb calls read the bytes without knowing their
    // length.
    if (data.empty() || stbtt_GetNumberOfFonts(data.data()) < 1 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        log.error("font '" + Log::printable(path, 200) + "' could not be read: texts are drawn as boxes");
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    // Kept as a fraction of the text height, so ascent() only multiplies: 32 baked pixels of 40
    // give 0.8, which is 16 at a height of 20.
    ascent_ = static_cast<float>(ascent) * scale / kBakedPixels;

    atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        log.error("font '" + Log::printable(path, 200) + "': no memory for its atlas");
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    ranges_.clear();
    // First code point and count: 32 to 126, 160 to 383, U+2010 to U+202F, and the replacement
    // character that glyph() falls back to.
    for (auto [first, count] : {std::pair<uint32_t, uint32_t>{32, 95}, {160, 224}, {0x2010, 0x20}, {0xFFFD, 1}}) {
        Range r{first, std::vector<uint8_t>(sizeof(stbtt_packedchar) * count), count};
        stbtt_PackFontRange(&pack, data.data(), 0, kBakedPixels, static_cast<int>(first), static_cast<int>(count),
                            reinterpret_cast<stbtt_packedchar*>(r.packed.data()));
        ranges_.push_back(std::move(r));
    }
    stbtt_PackEnd(&pack);
    ready_ = true;
    return true;
}

// Strips the length bits from the lead byte and appends six bits per following byte. For C3 A9, n
// is 2, the lead leaves 3, and 3 * 64 + 0x29 gives U+00E9. The loop relies on charBytes()
// returning at least 1 and never reaching past the end.
std::vector<uint32_t> Font::codePoints(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8::charBytes(s, i);
        const auto lead = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        if (n == 1) cp = lead < 0x80 ? lead : 0xFFFD;
        else {
            cp = lead & (0x7F >> n);
            for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

const void* Font::glyph(uint32_t cp) const {
    for (const Range& r : ranges_)
        if (cp >= r.first && cp < r.first + r.count)
            return r.packed.data() + sizeof(stbtt_packedchar) * (cp - r.first);
    // Testing for U+FFFD itself ends the recursion when no range holds it. The returned pointer is
    // valid until load() rebuilds ranges_.
    return cp == 0xFFFD ? nullptr : glyph(0xFFFD);
}

std::vector<GlyphQuad> Font::quads(std::string_view text, float pixels) const {
    std::vector<GlyphQuad> out;
    const float k = pixels / kBakedPixels;
    float pen = 0.f;
    for (uint32_t cp : codePoints(text)) {
        const auto* g = static_cast<const stbtt_packedchar*>(ready_ ? glyph(cp) : nullptr);
        // Texture coordinates of -1 set the box apart from baked glyphs, whose coordinates lie
        // between 0 and 1.
        if (!g) {
            // No glyph: a box the size of a capital, so nothing silently vanishes.
            if (cp != ' ') out.push_back({pen + pixels * 0.08f, -pixels * 0.7f, pen + pixels * 0.52f, 0.f, -1, -1, -1, -1});
            pen += pixels * 0.6f;
            continue;
        }
        const float inv = 1.f / kAtlasSize;
        // Offsets are in baked pixels and scale with k; atlas positions are divided by the atlas
        // size, so 512 becomes 0.5.
        out.push_back({pen + g->xoff * k, g->yoff * k, pen + g->xoff2 * k, g->yoff2 * k, g->x0 * inv, g->y0 * inv,
                       g->x1 * inv, g->y1 * inv});
        pen += g->xadvance * k;
    }
    return out;
}

// Repeats the pen steps of quads(), including 0.6 of the height for a missing glyph. Change both
// together.
float Font::width(std::string_view text, float pixels) const {
    const float k = pixels / kBakedPixels;
    float pen = 0.f;
    for (uint32_t cp : codePoints(text)) {
        const auto* g = static_cast<const stbtt_packedchar*>(ready_ ? glyph(cp) : nullptr);
        pen += g ? g->xadvance * k : pixels * 0.6f;
    }
    return pen;
}

}  // namespace rc
