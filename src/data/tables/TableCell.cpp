/*
 * Trims and splits cell text and reads numbers and truth values from it. Trim and Split return
 * views into the caller's text, which must outlive them. The number readers check the shape of the
 * text first and then let std::from_chars compute the value. They do not trim, so " 5" gives none
 * unless the caller trims first, as ParseTableValue does.
 */
#include "data/tables/TableCell.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tablecell {
namespace {

// Each of these code points takes two or three bytes in UTF-8, which is why DecodeAt handles no
// longer sequences.
bool IsUnicodeSpace(std::uint32_t c) {
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Decodes a two- or three-byte UTF-8 sequence at `pos`; 0 length when it is not one.
std::size_t DecodeAt(std::string_view t, std::size_t pos, std::uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(t[pos]);
    auto cont = [&](std::size_t i) {
        return pos + i < t.size() && (static_cast<unsigned char>(t[pos + i]) & 0xC0) == 0x80;
    };
    if ((b0 & 0xE0) == 0xC0 && cont(1)) {
        // The bytes C2 A0 give (2 << 6) | 0x20 = 0xA0, the no-break space.
        cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(t[pos + 1]) & 0x3Fu);
        return 2;
    }
    if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        // The bytes E3 80 80 give 3 << 12 = 0x3000, the ideographic space.
        cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(t[pos + 1]) & 0x3Fu) << 6) |
             (static_cast<unsigned char>(t[pos + 2]) & 0x3Fu);
        return 3;
    }
    // ASCII, stray continuation bytes, cut-off sequences and four-byte characters end here with cp
    // untouched.
    return 0;
}

bool SignedDigits(std::string_view t) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    // Turns away the empty text and a lone sign.
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    if (!SignedDigits(text)) return std::nullopt;
    // std::from_chars takes a minus but no plus. Reading text[0] is in range because SignedDigits
    // refused the empty text.
    if (text[0] == '+') text.remove_prefix(1);
    I value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A well-formed number can still be too large: "2147483648" gives none as a 32-bit integer.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Digits with at most one period, then an optional exponent: what a designer types.
bool DecimalShape(std::string_view t) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    bool digits = false, period = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !period) {
            period = true;
        } else {
            break;
        }
    }
    // ".5" and "5." pass, while "." has no digit. In "1.2.3" the second period ends the loop and
    // is then refused as an exponent mark.
    if (!digits) return false;
    if (i == t.size()) return true;
    if (t[i] != 'e' && t[i] != 'E') return false;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // "1e" and "1e+" are refused, since an exponent needs a digit.
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

template <class F>
std::optional<F> ParseDecimal(std::string_view text) {
    // Keeps out "inf" and "nan", which std::from_chars would accept.
    if (!DecimalShape(text)) return std::nullopt;
    if (text[0] == '+') text.remove_prefix(1);
    F value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::size_t WhiteSpaceAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) return IsAsciiSpace(c) ? 1 : 0;
    std::uint32_t cp = 0;
    const std::size_t n = DecodeAt(text, pos, cp);
    return n && IsUnicodeSpace(cp) ? n : 0;
}

std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end) {
    if (end == 0) return 0;
    const auto last = static_cast<unsigned char>(text[end - 1]);
    if (last < 0x80) return IsAsciiSpace(last) ? 1 : 0;
    // Steps back two bytes, then three, and takes only a space whose length reaches exactly to the
    // end. For E3 80 80 the two-byte try starts on a continuation byte and fails, and the
    // three-byte try matches.
    for (std::size_t n = 2; n <= 3 && n <= end; ++n)
        if (WhiteSpaceAt(text, end - n) == n) return n;
    return 0;
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end) {
        const std::size_t n = WhiteSpaceAt(text, begin);
        if (!n) break;
        begin += n;
    }
    // A blank text was already used up by the first loop, so this one does not run and the result
    // is empty.
    while (end > begin) {
        const std::size_t n = WhiteSpaceBefore(text, end);
        if (!n) break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // The rest is added even when empty, so "a;" gives "a" and an empty piece, and the empty
        // text gives one empty piece.
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<std::int32_t> ParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseDecimal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseDecimal<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds only A to Z, whatever the locale; other bytes must match exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace tablecell
