/*
 * Measures text in code points. charBytes checks one sequence and gives its length, or 1 if
 * malformed; the other functions step by that result, and since it is at least 1 their loops end.
 */
#include "engine/ui/utf8.h"

#include <cstdint>

namespace rc::utf8 {

static bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t charBytes(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t min;  // smallest code point of that length (longer forms are malformed)
    if (lead < 0x80) return 1;
    else if ((lead & 0xE0) == 0xC0) n = 2, min = 0x80;
    else if ((lead & 0xF0) == 0xE0) n = 3, min = 0x800;
    else if ((lead & 0xF8) == 0xF0) n = 4, min = 0x10000;
    else return 1;
    // Keeps s[i + k] below within the text when the last sequence is cut short.
    if (s.size() - i < n) return 1;
    // Keeps the lead byte's payload: for C3 A9 the mask is 0x1F, leaving 3, and the loop makes
    // 0xE9.
    uint32_t cp = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if (!continuation(c)) return 1;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
    return n;
}

size_t length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += charBytes(s, i)) ++count;
    return count;
}

size_t prefixBytes(std::string_view s, size_t chars) {
    size_t i = 0;
    for (; i < s.size() && chars > 0; --chars) i += charBytes(s, i);
    return i;
}

}  // namespace rc::utf8
