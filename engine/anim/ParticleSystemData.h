// A particle system's settings as data: timing, start values, emission, shape and over-life keys.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"

namespace eng {

// A value drawn uniformly between min and max for each particle.
struct FloatRange {
    float min = 0.f;
    float max = 0.f;
};

struct ParticleBurst {
    float time = 0.f;  // seconds into the cycle
    int minCount = 0;
    int maxCount = 0;
};

enum class ParticleShape { Sphere, Hemisphere, Cone, Box };
enum class SimulationSpace { Local, World };
// What happens once the system has stopped and its last particle died.
enum class StopAction { None, Disable, Destroy, Callback };

struct ParticleSystemData {
    float duration = 5.f;
    bool looping = true;
    FloatRange startLifetime{5.f, 5.f};
    FloatRange startSpeed{5.f, 5.f};
    FloatRange startSize{1.f, 1.f};
    FloatRange startRotation{0.f, 0.f};  // degrees
    FloatRange rotationSpeed{0.f, 0.f};  // degrees per second
    Vec4 startColor{1.f};
    float gravityModifier = 0.f;
    float simulationSpeed = 1.f;
    int maxParticles = 1000;
    bool useUnscaledTime = false;

    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.f;
    float angle = 25.f;  // cone half-angle, degrees
    Vec3 boxSize{1.f};

    // (normalised age, multiplier) keys, linear in between; empty means 1 / white.
    std::vector<std::pair<float, float>> sizeOverLifetime;
    std::vector<std::pair<float, Vec4>> colorOverLifetime;

    // How the renderer draws the quads: a texture resource path (empty: its built-in soft dot), blending.
    std::string texture;
    bool additive = false;

    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;
    StopAction stopAction = StopAction::None;
    // 0: a fresh seed from eng::Random at each Play; otherwise every play repeats the same particles.
    unsigned randomSeed = 0;

    float SizeAt(float normalizedAge) const;
    Vec4 ColorAt(float normalizedAge) const;

    // Fields as a prefab component lists them; anything missing keeps its default, bad names are logged.
    static ParticleSystemData FromJson(const Json& fields);
};

}  // namespace eng
