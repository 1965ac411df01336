// One loosely typed event value (text, number, flag or none) and the ordered field maps events carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/JsonFwd.h"

namespace Quorrel::Bundles::Internal::kitsvc {

class EventValue {
public:
    EventValue() = default;
    EventValue(std::nullptr_t) {}  // NOLINT: none, spelled the way callers think of it
    EventValue(const char* text) {  // NOLINT
        if (text) value_ = std::string(text);
    }
    EventValue(std::string text) : value_(std::move(text)) {}          // NOLINT
    EventValue(std::string_view text) : value_(std::string(text)) {}   // NOLINT
    EventValue(bool flag) : value_(flag) {}                            // NOLINT
    EventValue(float number) : value_(number) {}                       // NOLINT
    EventValue(double number) : value_(number) {}                      // NOLINT
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
    EventValue(I number) : value_(static_cast<std::int64_t>(number)) {}  // NOLINT

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    // The text the value reads as in event names: invariant number formatting, "True"/"False".
    std::string ToText() const;
    eng::OrderedJson ToJson() const;
    bool operator==(const EventValue&) const = default;

private:
    std::variant<std::monostate, std::string, std::int64_t, float, double, bool> value_;
};

// A property map in insertion order; events keep the order they were given.
using EventFields = std::vector<std::pair<std::string, EventValue>>;

eng::OrderedJson FieldsToJson(const EventFields& fields);

}  // namespace Quorrel::Bundles::Internal::kitsvc
