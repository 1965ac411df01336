// What a frame cost: the same numbers with or without GL, since they come from the batching.
#pragma once

#include <cstdint>

namespace eng {

struct RenderStats {
    std::uint32_t drawCalls = 0;
    std::uint64_t triangles = 0;
    std::uint32_t instances = 0;       // mesh instances drawn, shadows not included
    std::uint32_t sceneDrawCalls = 0;  // meshes, shadows, particles, world-space UI
    std::uint32_t uiDrawCalls = 0;     // the screen overlay
};

}  // namespace eng
