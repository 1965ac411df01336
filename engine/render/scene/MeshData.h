// CPU-side triangle mesh: what procedural builders produce and the backend uploads.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace eng {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Triangles are wound so that cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    std::uint32_t TriangleCount() const { return static_cast<std::uint32_t>(indices.size() / 3); }

    void ComputeBounds() {
        if (vertices.empty()) return;
        boundsMin = boundsMax = vertices.front().position;
        for (const MeshVertex& v : vertices) {
            for (int i = 0; i < 3; ++i) {
                boundsMin[i] = v.position[i] < boundsMin[i] ? v.position[i] : boundsMin[i];
                boundsMax[i] = v.position[i] > boundsMax[i] ? v.position[i] : boundsMax[i];
            }
        }
    }
};

}  // namespace eng
