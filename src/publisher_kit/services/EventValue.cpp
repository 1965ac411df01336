/*
 * Turns the value held by an EventValue into plain text or JSON by visiting its variant, with one
 * overload for each alternative. Both conversions share FloatText, so a number that is not finite
 * reads the same in an event name and in a JSON field. FieldsToJson builds on ToJson to make one
 * object from a field list.
 */
#include "publisher_kit/services/EventValue.h"

#include "engine/core/Json.h"

#include <fmt/format.h>

#include <cmath>

namespace Quorrel::Bundles::Internal::kitsvc {
namespace {

// A template, so a float is formatted at its own precision: 0.1f gives "0.1", while widening it to
// double first would give "0.10000000149011612".
template <class F>
std::string FloatText(F number) {
    // fmt would write "nan" and "inf" for these, so they are answered before it is reached.
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // Shortest text that reads back to the same number, like the default formatting of the platform.
    return fmt::format("{}", number);
}

}  // namespace

std::string EventValue::ToText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FloatText(f); }
        std::string operator()(double d) const { return FloatText(d); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    };
    return std::visit(Visitor{}, value_);
}

eng::OrderedJson EventValue::ToJson() const {
    using J = eng::OrderedJson;
    struct Visitor {
        J operator()(std::monostate) const { return nullptr; }
        J operator()(const std::string& s) const { return s; }
        J operator()(std::int64_t i) const { return i; }
        // JSON has no NaN or infinity; those travel as their text.
        J operator()(float f) const { return std::isfinite(f) ? J(f) : J(FloatText(f)); }
        J operator()(double d) const { return std::isfinite(d) ? J(d) : J(FloatText(d)); }
        J operator()(bool b) const { return b; }
    };
    return std::visit(Visitor{}, value_);
}

eng::OrderedJson FieldsToJson(const EventFields& fields) {
    // Starting from an explicit object makes an empty field list come out as {} instead of null.
    eng::OrderedJson out = eng::OrderedJson::object();
    for (const auto& [key, value] : fields) out[key] = value.ToJson();
    return out;
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
