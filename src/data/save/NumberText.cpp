/*
 * Converts doubles to and from text with the charconv functions, which take no notice of the
 * locale; ParseDouble adds the tolerance for blanks and a plus sign that from_chars lacks.
 */
#include "data/save/NumberText.h"

#include <charconv>
#include <system_error>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::string FormatDouble(double value) {
    // to_chars ignores the process locale, unlike printf and streams.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, ec == std::errc{} ? end : buf);
}

std::optional<double> ParseDouble(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars stops at the first character it cannot use: "12,5" gives 12 with `end` at the
    // comma, which the second test rejects.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}
