// Text lying in a plane of the world: in the transform's XY plane, readable from its -z side
// (so a camera looking along +z at it reads it left to right).
#pragma once

#include <glm/mat4x4.hpp>

#include <string>

#include "engine/render/text/TextStyle.h"

namespace eng {

struct Text3D {
    glm::mat4 world{1.0f};
    std::string text;
    TextStyle style;        // aligned around the transform's origin
    float unitSize = 0.01f;  // world units per canvas unit
};

}  // namespace eng
