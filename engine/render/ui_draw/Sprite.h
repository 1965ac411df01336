// A region of a texture, as sprite atlases describe them.
#pragma once

#include <glm/vec4.hpp>

#include "engine/render/RenderHandle.h"

namespace eng {

struct Sprite {
    TextureId texture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1; (0, 0) is the image's top-left
    // Nine-slice borders in the sprite's pixels (left, top, right, bottom); zero for plain sprites.
    glm::vec4 border{0.0f};
    glm::vec2 pixelSize{0.0f};  // size of the region in texture pixels, needed for nine-slicing
};

}  // namespace eng
