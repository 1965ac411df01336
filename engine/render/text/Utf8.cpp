// UTF-8 decoding with overlong, surrogate and truncation checks.
#include "engine/render/text/Utf8.h"

namespace eng {

// Requires pos < text.size(), as the lead byte is read unchecked. Every path advances pos by at
// least one, so DecodeUtf8's loop ends.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // Smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is rejected as
    // overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 1; i < length; ++i) {
        if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) {
            // Resume at the byte that broke the sequence, so following text survives.
            pos += i;
            return REPLACEMENT_CHARACTER;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Advancing before the range check makes a complete but invalid sequence yield one
    // replacement, not one per byte.
    pos += length;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return REPLACEMENT_CHARACTER;
    return cp;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Byte count is an upper bound, since each code point consumes at least one byte.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(NextCodePoint(text, pos));
    return out;
}

}  // namespace eng
