// Everything a backend needs to draw one frame, prepared on the CPU by the Renderer.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <span>

#include "engine/core/CameraParams.h"
#include "engine/render/scene/LightingParams.h"
#include "engine/render/scene/SceneBatch.h"
#include "engine/render/ui_draw/UiDrawList.h"

namespace eng {

struct FramePacket {
    glm::ivec2 viewport{0};
    // The 3D scene's own size, at most the viewport: a smaller scene is filtered up to it before the
    // screen UI is drawn at full size. Zero means the viewport.
    glm::ivec2 sceneSize{0};
    // The window the frame is shown in and the frame's top-left corner there; a zero output size
    // means the window is the frame.
    glm::ivec2 outputSize{0};
    glm::ivec2 outputOffset{0};
    glm::vec4 barColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    CameraParams camera;
    glm::mat4 viewProjection{1.0f};
    LightingParams lighting;

    std::span<const InstanceData> instances;
    std::span<const MeshBatch> opaque;
    std::span<const MeshBatch> transparent;
    std::uint32_t shadowFirst = 0;
    std::uint32_t shadowCount = 0;
    std::span<const ParticleInstance> particles;
    std::span<const ParticleBatch> particleBatches;

    // Trails, bars, labels, 3D text and world canvases, in order; depth-tested, not depth-written.
    std::span<const UiDrawList* const> worldUi;
    const UiDrawList* screenUi = nullptr;  // pixels, top-left origin, on top of everything
};

}  // namespace eng
