// A ray with a unit direction.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <optional>

namespace eng {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 PointAt(float distance) const { return origin + direction * distance; }

    // Where the ray crosses the horizontal plane y = height, if ahead of the origin.
    std::optional<glm::vec3> HitPlaneY(float height) const {
        if (std::abs(direction.y) < 1e-6f) return std::nullopt;
        const float t = (height - origin.y) / direction.y;
        if (t < 0.0f) return std::nullopt;
        return PointAt(t);
    }
};

}  // namespace eng
