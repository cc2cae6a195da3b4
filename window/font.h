// A font baked into one alpha atlas with stb_truetype (Latin and Latin-1/-A), and
// the glyph quads of a line of UTF-8 text. A font that cannot be read leaves the
// atlas empty: texts are then drawn as boxes, one per character, never skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

class Log;

struct GlyphQuad {
    float x0, y0, x1, y1;  ///< pixels from the pen origin, y down
    float s0, t0, s1, t1;  ///< atlas coordinates
};

class Font {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakedPixels = 40.f;

    /// Reads and bakes the TrueType file; on failure logs why and stays a placeholder.
    bool load(const std::string& path, Log& log);
    bool ready() const { return ready_; }
    const std::vector<uint8_t>& atlas() const { return atlas_; }

    /// Advance of `text` at `pixels` high.
    float width(std::string_view text, float pixels) const;
    /// Quads of `text` with the pen starting at x = 0 on the baseline, at `pixels` high.
    std::vector<GlyphQuad> quads(std::string_view text, float pixels) const;
    /// Distance from the top of a line to its baseline, and the line's height.
    float ascent(float pixels) const { return ascent_ * pixels; }
    float lineHeight(float pixels) const { return pixels * 1.2f; }

    /// Code points of `text` (malformed bytes as U+FFFD).
    static std::vector<uint32_t> codePoints(std::string_view text);

private:
    struct Range {
        uint32_t first;
        std::vector<uint8_t> packed;  // stbtt_packedchar records
        uint32_t count;
    };
    const void* glyph(uint32_t cp) const;

    bool ready_ = false;
    std::vector<uint8_t> atlas_;
    std::vector<Range> ranges_;
    float ascent_ = 0.8f;
};

}  // namespace rc
