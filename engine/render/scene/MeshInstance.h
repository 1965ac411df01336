// One mesh drawn once this frame.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderHandle.h"

namespace eng {

struct MeshInstance {
    MeshId mesh;
    MaterialId material;  // a registered material or one from DrawList::InlineMaterial
    glm::mat4 world{1.0f};
    glm::vec4 tint{1.0f};  // multiplies the material colour; instances differing only here still batch
    bool castsShadow = false;
};

}  // namespace eng
