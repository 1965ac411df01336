// The scene's light: one sun, a sky/ground ambient gradient, blob shadows on the ground, optional fog
// and an optional sky behind everything.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct LightingParams {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(0.45f, -1.0f, 0.35f));  // the way the light travels
    glm::vec3 sunColor{1.0f, 0.95f, 0.86f};
    float sunIntensity = 0.75f;
    glm::vec3 skyColor{0.80f, 0.86f, 1.0f};
    glm::vec3 groundColor{0.52f, 0.48f, 0.42f};
    float ambientIntensity = 0.55f;
    float specular = 0.22f;  // a little plastic sheen
    float rim = 0.12f;

    float groundHeight = 0.0f;  // the plane blob shadows lie on
    glm::vec3 shadowColor{0.10f, 0.12f, 0.22f};
    float shadowStrength = 0.5f;
    float shadowFadeHeight = 6.0f;  // casters this far above the ground leave no shadow
    float shadowScale = 1.6f;       // blob size relative to the caster's footprint

    bool fog = false;
    glm::vec3 fogColor{0.78f, 0.88f, 1.0f};
    float fogStart = 25.0f;
    float fogEnd = 80.0f;

    // The sky fades from the fog's colour at and below the elevation skyFrom (degrees) to skyTop at
    // skyTo, so far ground melts into it; a camera looking down sees a sky band only if it is lowered.
    bool sky = false;
    glm::vec3 skyTop{0.33f, 0.58f, 0.92f};
    float skyFrom = 0.0f;
    float skyTo = 60.0f;
};

}  // namespace eng
