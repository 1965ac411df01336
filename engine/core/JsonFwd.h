// The JSON types by declaration only, for headers that pass documents by reference; a source that
// reads or builds one includes engine/core/Json.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace eng {
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
}  // namespace eng
