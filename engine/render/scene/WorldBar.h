// A camera-facing bar in the world, such as a health bar above an enemy.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct WorldBar {
    glm::vec3 position{0.0f};  // centre of the bar
    glm::vec2 size{100.0f, 14.0f};  // canvas units
    float unitSize = 0.01f;         // world units per canvas unit
    float fill = 1.0f;              // 0..1 from the left
    glm::vec4 fillColor{0.35f, 0.85f, 0.30f, 1.0f};
    glm::vec4 backColor{0.10f, 0.10f, 0.14f, 0.75f};
    glm::vec4 outlineColor{1.0f, 1.0f, 1.0f, 0.9f};
    float outlineWidth = 2.0f;
};

}  // namespace eng
