// A ribbon through points, turned to face the camera, narrowing and fading from head to tail.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "engine/render/RenderHandle.h"

namespace eng {

struct TrailStrip {
    std::vector<glm::vec3> points;  // head (newest) first
    float headWidth = 0.15f;
    float tailWidth = 0.0f;
    glm::vec4 headColor{1.0f};
    glm::vec4 tailColor{1.0f, 1.0f, 1.0f, 0.0f};
    TextureId texture;  // u runs along the trail, v across it
};

}  // namespace eng
