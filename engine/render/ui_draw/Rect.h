// An axis-aligned rectangle: x, y is the corner nearest the origin of whatever space it lives in.
#pragma once

#include <glm/vec2.hpp>

namespace eng {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
