// Where a portrait game sits in a window of any shape.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

struct PixelRect {
    glm::ivec2 offset{0};  // top-left
    glm::ivec2 size{0};
    bool operator==(const PixelRect&) const = default;
};

// The whole output while it is no wider than maxAspect (width / height); otherwise the tallest
// maxAspect-shaped area, centred horizontally.
inline PixelRect PortraitFit(glm::ivec2 output, float maxAspect) {
    if (output.x <= 0 || output.y <= 0 || maxAspect <= 0.0f) return {{0, 0}, glm::max(output, glm::ivec2(0))};
    const float aspect = static_cast<float>(output.x) / static_cast<float>(output.y);
    if (aspect <= maxAspect) return {{0, 0}, output};
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(output.y) * maxAspect)));
    return {{(output.x - width) / 2, 0}, {width, output.y}};
}

}  // namespace eng
