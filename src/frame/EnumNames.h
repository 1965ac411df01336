// Member names of the game's enumerations, shared by stored texts, tables, logs and state dumps.
#pragma once

#include <charconv>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialise once per enumeration next to its declaration:
//   template <> struct EnumNames<UnlockState> {
//       static constexpr EnumEntry<UnlockState> entries[] = {
//           {UnlockState::Lock, "Lock"}, {UnlockState::WaitUnlock, "WaitUnlock"}, {UnlockState::Unlock, "Unlock"}};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::entries[0].name } -> std::convertible_to<std::string_view>;
};

// How many members the enumeration's table lists.
template <NamedEnum E>
constexpr int EnumCount() {
    return static_cast<int>(std::size(EnumNames<E>::entries));
}

// True when the table lists exactly the values 0, 1, ... `last` in order: such an enumeration can
// index an array of EnumCount<E>() slots. Checked with static_assert beside the table, so a member
// added without its name breaks the build instead of the count.
template <NamedEnum E>
constexpr bool EnumListsZeroTo(E last) {
    int expected = 0;
    for (const auto& entry : EnumNames<E>::entries) {
        if (static_cast<int>(entry.value) != expected++) return false;
    }
    return expected == static_cast<int>(last) + 1;
}

// The first member holding `value`; none for a value without a member.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.value == value) return entry.name;
    }
    return std::nullopt;
}

// The member name, or the decimal number of a value without a member.
template <NamedEnum E>
std::string EnumToString(E value) {
    if (auto name = EnumName(value)) return std::string(*name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// A member name (exact case) or a decimal number in the range of the underlying type;
// numbers without a member are accepted because EnumToString writes them.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.name == text) return entry.value;
    }
    using U = std::underlying_type_t<E>;
    // Plain digits with an optional minus: from_chars would also take nothing else, but an
    // empty text or a lone sign must not read as a member.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return std::nullopt;
    U number{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return static_cast<E>(number);
}
