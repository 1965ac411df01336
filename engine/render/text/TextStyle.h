// How a piece of text looks. Sizes are in the units of the space it is drawn in (pixels on screen).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/text/TextAlign.h"

namespace eng {

struct TextStyle {
    float size = 32.0f;  // em size, like a font size in points on a 1:1 screen
    glm::vec4 color{1.0f};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    float outlineWidth = 0.0f;  // up to about size / 6
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  // drawn when non-zero and shadowColor is visible; +y is down
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
    bool wrap = false;  // break lines at spaces (and between CJK characters) to fit the width
    float lineSpacing = 1.0f;
    bool richText = true;  // honour <color=#...> tags
};

}  // namespace eng
