// Particle simulation from data: emission over time and in bursts, shapes, gravity, size and colour over life.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/anim/ParticleSystemData.h"
#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"

namespace eng {

// Simulates in LateUpdate, after everything that moves the object this frame; drawing is the
// renderer's job through particles() and WorldPosition(). Each play seeds its own generator from
// eng::Random, so a seeded run repeats exactly and effects do not shift the game's own draws frame by frame.
class ParticleSystem : public Component {
public:
    // One live particle, as the renderer reads it (it draws each as a camera-facing quad).
    struct Particle {
        Vec3 position{0.f};  // in simulation space: the system's local space or the world
        Vec3 velocity{0.f};
        float rotation = 0.f;  // degrees about the view axis
        float rotationSpeed = 0.f;
        float size = 1.f;      // start size times size over life
        Vec4 color{1.f};       // start colour times colour over life
        float startSize = 1.f;
        Vec4 startColor{1.f};
        float age = 0.f;
        float lifetime = 1.f;
    };

    ~ParticleSystem() override { EnabledList<ParticleSystem>::Remove(this); }
    std::string_view TypeName() const override { return "ParticleSystem"; }

    ParticleSystemData& data() { return data_; }
    const ParticleSystemData& data() const { return data_; }
    void SetData(ParticleSystemData data) { data_ = std::move(data); }

    // Starts emitting from the beginning of the cycle; particles still alive are kept.
    void Play();
    // Stops emitting; the system stops once its last particle dies (at once with `clear`).
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Advances the system by `dt` of its own seconds.
    void Simulate(float dt);

    // Playing from Play until it stopped: emission over and every particle dead.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return static_cast<float>(time_); }

    const std::vector<Particle>& particles() const { return particles_; }
    // Told once each time the system stops (emission over and its last particle gone), whatever the
    // stop action; the object's components hear OnParticleSystemStopped only with the "callback" action.
    std::function<void(ParticleSystem&)> onStopped;
    Vec3 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

private:
    void EmitSpan(double from, double to);
    void Emit(int count);
    void Stopped();
    float Value();  // uniform in [0, 1)
    float Draw(const FloatRange& r) { return r.min == r.max ? r.min : r.min + (r.max - r.min) * Value(); }

    ParticleSystemData data_;
    std::vector<Particle> particles_;
    double time_ = 0.0;
    double emitCarry_ = 0.0;  // fractional particles owed by the emission rate
    bool playing_ = false;
    std::vector<Ref<Component>> stopTargets_;  // reused by Stopped
    bool notifyingStop_ = false;
    bool emitting_ = false;
    std::uint64_t rng_ = 0;
};

}  // namespace eng
