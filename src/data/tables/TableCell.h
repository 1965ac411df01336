// Cell-level text rules of the tables: white space, splitting, and the number and name readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/EnumNames.h"

namespace tablecell {

// Byte length of the white-space character starting at `pos` (ASCII blanks and the Unicode
// spaces a spreadsheet can leave behind, such as the ideographic space), 0 when none.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t pos);
// Byte length of a white-space character ending just before `end`, 0 when none.
std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end);

std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);

// Splits at `separator`, keeping empty pieces ("a;;b" gives three).
std::vector<std::string_view> Split(std::string_view text, char separator);

// Decimal integer with an optional sign; none for anything else or out of range.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
// Decimal number with a period and an optional exponent; none for anything else,
// including infinities and NaN (a table cell never means those).
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "True" / "False" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The member whose name matches, letter case ignored.
template <NamedEnum E>
std::optional<E> EnumByNameIgnoreCase(std::string_view text) {
    for (const auto& entry : EnumNames<E>::entries)
        if (EqualsIgnoreCase(entry.name, text)) return entry.value;
    return std::nullopt;
}
// The member whose name matches exactly.
template <NamedEnum E>
std::optional<E> EnumByExactName(std::string_view text) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.name == text) return entry.value;
    return std::nullopt;
}

}  // namespace tablecell
