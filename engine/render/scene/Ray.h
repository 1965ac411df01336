// Ray helpers for render-side picking; the ray type itself is the core's.
#pragma once

#include <glm/vec3.hpp>

#include <cmath>
#include <optional>

#include "engine/core/Ray.h"

namespace eng {

// Where the ray crosses the horizontal plane y = height, if ahead of the origin.
inline std::optional<glm::vec3> HitPlaneY(const Ray& ray, float height) {
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    const float t = (height - ray.origin.y) / ray.direction.y;
    if (t < 0.0f) return std::nullopt;
    return ray.GetPoint(t);
}

}  // namespace eng
