// JSON texts of stored values: compact and indented writers, and a reader that never throws.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Invalid UTF-8 inside a text field is replaced rather than thrown on: a bad name must not
// stop a save.
inline std::string EncodeJsonCompact(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

inline std::string EncodeJsonIndented(const nlohmann::json& json) {
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A value as JSON text. A record whose to_json also accepts nlohmann::ordered_json keeps its
// members in field order, as stored layouts are laid out; otherwise members come sorted.
template <class T>
std::string EncodeValueAsJson(const T& value, bool indented) {
    const int indent = indented ? 2 : -1;
    if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
        return nlohmann::ordered_json(value).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else {
        return nlohmann::json(value).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace json_detail

// Like json.get_to(out), but numbers, flags and enumeration values must fit their field:
// the library's own conversion is a plain cast, undefined for an out-of-range float and
// wrapping for a large integer, and stored texts may be damaged. Records go through their
// own from_json; records with such fields should read them with this too.
template <class T>
void FromJsonChecked(const nlohmann::json& json, T& out) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) throw std::invalid_argument("expected true or false");
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (!std::in_range<T>(value)) throw std::out_of_range("integer out of range");
            out = static_cast<T>(value);
        } else if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (!std::in_range<T>(value)) throw std::out_of_range("integer out of range");
            out = static_cast<T>(value);
        } else {
            throw std::invalid_argument("expected an integer");
        }
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> value{};
        FromJsonChecked(json, value);
        out = static_cast<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) throw std::invalid_argument("expected a number");
        const double value = json.get<double>();
        if (value > std::numeric_limits<T>::max() || value < std::numeric_limits<T>::lowest()) {
            throw std::out_of_range("number out of range");
        }
        out = static_cast<T>(value);
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!json.is_array()) throw std::invalid_argument("expected an array");
        out.clear();
        out.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type value{};
            FromJsonChecked(element, value);
            out.push_back(std::move(value));
        }
    } else {
        json.get_to(out);
    }
}

// Parses `text` and converts it to T; none, with the reason in `error`, when the text is
// not JSON or does not have T's shape.
template <class T>
std::optional<T> DecodeJson(std::string_view text, std::string* error = nullptr) {
    nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    try {
        T value{};
        FromJsonChecked(json, value);
        return value;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
