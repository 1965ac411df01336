// GPU-ready pieces of a frame's scene: instance data and the instanced draws that use it.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

#include "engine/render/scene/Material.h"
#include "engine/render/scene/ParticleStyle.h"
#include "engine/render/RenderHandle.h"

namespace eng {

// Per-instance vertex data; the layout is what the mesh and shadow shaders read.
struct InstanceData {
    glm::mat4 world{1.0f};
    glm::vec4 tint{1.0f};
};

struct MeshBatch {
    MeshId mesh;
    const Material* material = nullptr;
    TextureId texture;  // the material's texture, looked up by name
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    // Small on screen and plain: lit at the mesh's corners, the pixels only interpolating the colour.
    bool vertexLit = false;
};

struct ParticleInstance {
    glm::vec4 positionSize{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 rotation{0.0f};  // x only; padded for alignment
};

struct ParticleBatch {
    ParticleStyle style;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

}  // namespace eng
