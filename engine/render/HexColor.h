// "#RRGGBB" / "#RRGGBBAA" colour text, as used by materials and the text colour tag.
#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace eng {

// The leading '#' is optional; anything else malformed gives nullopt.
std::optional<glm::vec4> ParseHexColor(std::string_view text);

}  // namespace eng
