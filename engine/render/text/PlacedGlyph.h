// One glyph quad after layout, in the coordinates of the text's rectangle (y down).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct PlacedGlyph {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec4 uv{0.0f};  // x0, y0, x1, y1 in glyph atlas pixels; the atlas may grow mid-frame
    glm::vec4 color{1.0f};
};

}  // namespace eng
