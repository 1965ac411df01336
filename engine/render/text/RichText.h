// The inline colour tag: "<color=#RRGGBB>text</color>" (or #RRGGBBAA), nestable.
// Anything that is not a well-formed colour tag stays as literal text.
#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextRun {
    std::string text;
    std::optional<glm::vec4> color;  // none: the style's colour

    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text);
// The visible characters only.
std::string StripRichText(std::string_view text);

}  // namespace eng
