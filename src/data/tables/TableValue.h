// Converts one text piece of a table cell to a value, the way list cells and tools read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "data/tables/RefEnums.h"
#include "data/tables/TableCell.h"
#include "data/tables/TableTexts.h"
#include "engine/core/Log.h"

template <class T>
inline constexpr bool IS_TABLE_VALUE =
    NamedEnum<T> || std::is_same_v<T, std::string> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t>;

template <class T>
constexpr std::string_view TableValueTypeName() {
    if constexpr (NamedEnum<T>) return EnumTypeName<T>::value;
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "int";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else return "long";
}

// The empty text gives the empty text or the type's zero value; anything else is trimmed
// and converted. A text that does not convert is logged and gives none.
template <class T>
std::optional<T> ParseTableValue(std::string_view text) {
    static_assert(IS_TABLE_VALUE<T>, "tables hold enumerations, text, float, int, bool and 64-bit ints");
    if (text.empty()) return T{};
    const std::string_view v = tablecell::Trim(text);
    std::optional<T> value;
    std::string_view why = "not a decimal number";
    if constexpr (NamedEnum<T>) {
        value = tablecell::EnumByNameIgnoreCase<T>(v);
        why = "no such member";
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = std::string(v);
    } else if constexpr (std::is_same_v<T, float>) {
        value = v == "0" ? std::optional<float>(0.f) : tablecell::ParseFloat(v);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        value = tablecell::ParseInt(v);
        why = "not a decimal integer";
    } else if constexpr (std::is_same_v<T, bool>) {
        value = tablecell::ParseBool(v);
        why = "not True or False";
    } else {
        value = tablecell::ParseInt64(v);
        why = "not a decimal integer";
    }
    if (!value)
        eng::Log::Error(fmt::format(fmt::runtime(tabletext::PARSE_VALUE_FAILED), TableValueTypeName<T>(), text, why));
    return value;
}
