// Camera-facing text in the world, such as a damage number; centred on its position by default.
#pragma once

#include <glm/vec3.hpp>

#include <string>

#include "engine/render/text/TextStyle.h"

namespace eng {

struct WorldLabel {
    glm::vec3 position{0.0f};
    std::string text;
    TextStyle style;        // sizes in canvas units; alignment is relative to the position
    float unitSize = 0.01f;  // world units per canvas unit
};

}  // namespace eng
