/*
 * Runs a particle effect on the CPU. Each LateUpdate ages and moves the live particles, removes
 * the expired ones, emits for the time that passed and refreshes size and colour from age. Two
 * flags drive a run: emitting_ while new particles are due, playing_ until the last one has died,
 * after which the handler and stop action run. Shapes and burst sizes draw from one seeded
 * generator, so changing the order of draws changes what a fixed seed produces.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
constexpr float GRAVITY = 9.81f;
// A long frame over a very short looping cycle only replays this many cycles.
constexpr int MAX_CYCLES_PER_STEP = 1000;
}  // namespace

void ParticleSystem::Deserialize(const Json& fields, PrefabContext&) {
    data_ = ParticleSystemData::FromJson(fields);
    if (!json::Get<bool>(fields, "enabled", true)) SetEnabled(false);
}

void ParticleSystem::OnEnable() {
    EnabledList<ParticleSystem>::Add(this);
    // Happens on every enable, not just the first.
    if (data_.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    EnabledList<ParticleSystem>::Remove(this);
    // A hidden effect is over; the pool shows it fresh next time.
    particles_.clear();
    // The flags are cleared directly, not through Stopped(), so hiding an effect triggers neither
    // onStopped nor the stop action.
    playing_ = emitting_ = false;
}

void ParticleSystem::LateUpdate() {
    const float dt = data_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(dt * data_.simulationSpeed);
}

float ParticleSystem::Value() {
    // SplitMix64: small, fast and the same on every platform.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and always
    // below 1. EmitSpan relies on that to stay within maxCount.
    return static_cast<float>((z >> 40) * (1.0 / 16777216.0));
}

void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    // Only a new run reseeds. Playing again after Stop while particles are still alive restarts
    // the clock but continues the random sequence and keeps those particles.
    if (!playing_) rng_ = data_.randomSeed != 0 ? data_.randomSeed : Random::NextU64();
    playing_ = emitting_ = true;
    time_ = 0.0;
    emitCarry_ = 0.0;
}

// Does not finish the run itself: playing_ stays set, and the next Simulate that finds no
// particles left calls Stopped(), even after a clear.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return data_.simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ && particles_.empty()) return;
    dt = std::max(0.f, dt);

    Vec3 gravity(0.f, -GRAVITY * data_.gravityModifier, 0.f);
    // Local particles live in the object's frame, so world "down" is turned into it; otherwise a
    // tilted emitter's particles would fall along its own axis.
    if (data_.simulationSpace == SimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    // Done before emitting, so expired particles free their room under maxParticles in the same
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const double duration = data_.duration;
        double remaining = dt;
        // Splits the step where a cycle ends, so bursts are not skipped or repeated. With duration
        // 2, time_ 1.5 and a step of 1, it emits for 1.5 to 2, wraps, then for 0 to 0.5, leaving
        // time_ at 0.5.
        for (int cycle = 1; emitting_; ++cycle) {
            const bool reachesEnd = remaining >= duration - time_;
            const double to = reachesEnd ? duration : time_ + remaining;
            EmitSpan(time_, to);
            remaining -= to - time_;
            time_ = to;
            if (!reachesEnd) break;
            if (!data_.looping) {
                emitting_ = false;
                break;
            }
            time_ = 0.0;
            // Landing exactly on the end leaves time_ at 0, and a burst at 0 waits for the next
            // step. The cap also ends the loop for a zero duration, where remaining never shrinks.
            if (remaining <= 0.0 || cycle >= MAX_CYCLES_PER_STEP) break;
        }
    }

    for (Particle& p : particles_) {
        const float t = p.lifetime > 0.f ? Clamp01(p.age / p.lifetime) : 1.f;
        p.size = p.startSize * data_.SizeAt(t);
        p.color = p.startColor * data_.ColorAt(t);
    }
    // Must stay last: a handler or the stop action may destroy this component.
    if (playing_ && !emitting_ && particles_.empty()) Stopped();
}

// The span includes its start but not its end, so a burst on a boundary fires once, in the later
// span. Counts are inclusive: 2 to 4 draws 0, 1 or 2 on top of 2.
void ParticleSystem::EmitSpan(double from, double to) {
    int count = 0;
    for (const ParticleBurst& b : data_.bursts)
        if (b.time >= from && b.time < to)
            count += b.minCount == b.maxCount ? b.minCount : b.minCount + static_cast<int>(Value() * (b.maxCount - b.minCount + 1));
    // Fractions carry over between steps: at rate 10 and steps of 0.016 s each adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += data_.rateOverTime * (to - from);
    const double whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    Emit(count + static_cast<int>(whole));
}

void ParticleSystem::Emit(int count) {
    const bool world = data_.simulationSpace == SimulationSpace::World;
    const Transform& t = transform();
    // Particles over the limit are dropped, not emitted later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < data_.maxParticles; ++i) {
        Vec3 pos(0.f), dir(0.f, 0.f, 1.f);
        switch (data_.shape) {
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                const float z = 2.f * Value() - 1.f, phi = 2.f * PI * Value();
                const float r = std::sqrt(std::max(0.f, 1.f - z * z));
                dir = Vec3(r * std::cos(phi), r * std::sin(phi), data_.shape == ParticleShape::Hemisphere ? std::fabs(z) : z);
                // The cube root spreads particles evenly through the volume: a draw of 0.125 lands
                // at half the radius, which encloses an eighth of the sphere. A plain draw would
                // crowd the centre.
                pos = dir * (data_.radius * std::cbrt(Value()));
                break;
            }
            case ParticleShape::Cone: {
                // From the base disc outwards: the further from the centre, the more the direction leans.
                const float r = std::sqrt(Value()), phi = 2.f * PI * Value();
                const Vec2 u(r * std::cos(phi), r * std::sin(phi));
                // At 45 degrees the spread is 1: a particle at the rim leans 45 degrees, one at
                // the centre goes straight along z.
                const float spread = std::tan(data_.angle * DEG2RAD);
                pos = Vec3(u * data_.radius, 0.f);
                dir = glm::normalize(Vec3(u * spread, 1.f));
                break;
            }
            case ParticleShape::Box:
                pos = (Vec3(Value(), Value(), Value()) - 0.5f) * data_.boxSize;
                break;
        }
        Particle p;
        const float spd = Draw(data_.startSpeed);
        // World particles are placed once and no longer follow the object; local ones are
        // transformed on reading, as in WorldPosition.
        p.position = world ? t.TransformPoint(pos) : pos;
        p.velocity = (world ? t.TransformDirection(dir) : dir) * spd;
        p.lifetime = Draw(data_.startLifetime);
        p.startSize = p.size = Draw(data_.startSize);
        p.rotation = Draw(data_.startRotation);
        p.rotationSpeed = Draw(data_.rotationSpeed);
        p.startColor = data_.startColor;
        p.color = p.startColor * data_.ColorAt(0.f);
        p.size = p.startSize * data_.SizeAt(0.f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Stopped() {
    playing_ = false;
    if (onStopped) {
        Ref<ParticleSystem> self(this);
        Scene::Guarded(this, "onStopped", [this] { onStopped(*this); });
        if (!self) return;
    }
    switch (data_.stopAction) {
        case StopAction::None: break;
        case StopAction::Disable: gameObject()->SetActive(false); break;
        case StopAction::Destroy: eng::Destroy(gameObject()); break;
        case StopAction::Callback: {
            // The kept buffer unless a handler stopped us again while it is in use.
            std::vector<Ref<Component>> nested;
            std::vector<Ref<Component>>& targets = notifyingStop_ ? nested : stopTargets_;
            const bool outermost = !notifyingStop_;
            notifyingStop_ = true;
            Ref<ParticleSystem> self(this);
            gameObject()->SnapshotComponents(targets);
            // By index, checking we still exist: a handler may destroy us and the buffer with us.
            for (std::size_t k = 0; k < targets.size(); ++k) {
                if (Component* c = targets[k].Get()) Scene::Guarded(c, "OnParticleSystemStopped", [c] { c->OnParticleSystemStopped(); });
                // Leaves notifyingStop_ alone, since the member is gone along with the component.
                if (!self) return;
            }
            // A nested call must not clear the flag, or a further one would refill the buffer the
            // outer loop is still walking.
            if (outermost) notifyingStop_ = false;
            break;
        }
    }
}

}  // namespace eng
