// A panel drawn from a distance function: crisp rounded corners at any size, outline, soft shadow.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderHandle.h"

namespace eng {

struct RoundedRectStyle {
    glm::vec4 color{1.0f};
    float radius = 16.0f;  // clamped to half the shorter side
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float shadowBlur = 0.0f;  // no shadow when zero
    glm::vec2 shadowOffset{0.0f, 6.0f};
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.3f};
    TextureId texture;  // optional image inside the shape
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace eng
