// Ray casts and gravity as game code reaches them; answers come from the installed physics world.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Physics {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);

    // Nearest collider along the ray within maxDistance whose object's layer is in layerMask.
    // Triggers are skipped unless asked for; a ray starting inside a collider does not hit it.
    // Colliders moved this frame are seen at once. False (hit untouched) when nothing is hit
    // or no physics world is installed.
    static bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                        bool includeTriggers = false);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS) {
        return Raycast(ray, maxDistance, layerMask, hit, false);
    }
    // The camera's ray through a screen point (pixels, origin bottom-left, as Input::mousePosition).
    static bool RaycastFromScreen(const Camera& camera, Vec2 screenPoint, float maxDistance, std::uint32_t layerMask,
                                  RaycastHit& hit, bool includeTriggers = false) {
        return Raycast(camera.ScreenPointToRay(screenPoint), maxDistance, layerMask, hit, includeTriggers);
    }
    // Every hit, nearest first (ties in creation order).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                              std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                              bool includeTriggers = false);

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
};

}  // namespace eng
