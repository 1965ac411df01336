// A camera-facing particle quad.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct BillboardParticle {
    glm::vec3 position{0.0f};
    float size = 0.2f;  // world units, edge length
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // radians, in the screen plane
};

}  // namespace eng
