// The physics step in a busy battle: a pile of crates (solid part and trigger each), walking units with
// triggers and switched-off ragdoll colliders, arrows in flight; and a tap's ray cast into that scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Builds a battle scene of crates, units and arrows, then times either one physics step or one ray
// cast against it. The Battle constructor makes the objects and runs a few whole frames; after
// that Move shifts units and arrows by hand and world.Step does the physics, without the rest of
// the engine's frame. The ray cast benchmark never moves or steps the scene, so each iteration
// asks the same question.
constexpr float DT = 1.f / 60.f;

struct Battle {
    eng::Engine engine;
    // Initialised from engine, so it must stay declared after it.
    eng::PhysicsWorld& world = eng::PhysicsWorld::Install(engine);
    std::vector<eng::GameObject*> units, arrows;

    // layers x 6 x 6 crates, `unitCount` units with 8 limb colliders each (off while alive), 7 arrows.
    Battle(int layers, int unitCount) {
        eng::Scene& s = engine.scene();
        for (int l = 0; l < layers; ++l)
            for (int x = 0; x < 6; ++x)
                for (int z = 0; z < 6; ++z) {
                    eng::GameObject* box = s.CreateGameObject("Box");
                    // Each layer is shifted by half a crate in x and z, so a crate rests across
                    // the ones below. Spacing of 1 against a size of 0.95 leaves gaps of 0.05.
                    // Four layers make 144 crates and 288 colliders.
                    box->transform().SetPosition(eng::Vec3(x + 0.5f * l, l, z + 0.5f * l));
                    box->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.95f);
                    auto* trigger = box->AddComponent<eng::BoxCollider>();
                    trigger->isTrigger = true;
                    // Spans from -0.35 to 0.95 around the crate's origin, while the next layer's
                    // solid boxes begin at 0.525, so triggers overlap the crates above.
                    trigger->size = eng::Vec3(0.9f, 1.3f, 0.9f);
                    trigger->center = eng::Vec3(0.f, 0.3f, 0.f);
                }
        for (int i = 0; i < unitCount; ++i) {
            eng::GameObject* unit = s.CreateGameObject("Soldier");
            unit->transform().SetPosition(eng::Vec3((i % 10) * 0.8f, 0.f, 20.f + (i / 10) * 0.8f));
            auto* body = unit->AddComponent<eng::CapsuleCollider>();
            body->isTrigger = true;
            body->radius = 0.3f;
            body->height = 1.6f;
            unit->AddComponent<eng::Rigidbody>()->isKinematic = true;
            for (int k = 0; k < 8; ++k) {
                eng::GameObject* limb = s.CreateGameObject("Limb", &unit->transform());
                limb->transform().SetLocalPosition(eng::Vec3(0.f, 0.2f * k, 0.f));
                auto* c = limb->AddComponent<eng::SphereCollider>();
                c->radius = 0.1f;
                c->SetEnabled(false);
            }
            units.push_back(unit);
        }
        for (int i = 0; i < 7; ++i) {
            eng::GameObject* arrow = s.CreateGameObject("Arrow");
            auto* c = arrow->AddComponent<eng::BoxCollider>();
            c->isTrigger = true;
            c->size = eng::Vec3(0.05f, 0.05f, 0.5f);
            arrows.push_back(arrow);
        }
        // These frames run before timing starts, which keeps the first steps of a fresh scene out
        // of the result.
        for (int i = 0; i < 5; ++i) engine.Frame(DT);
    }

    // Call it before each step. Units creep forward without end, while arrows repeat every 60
    // frames: z climbs from 10 to 21.8, then jumps back to 10.
    void Move(int frame) {
        for (eng::GameObject* u : units) u->transform().Translate(eng::Vec3(0.f, 0.f, -0.01f));
        for (size_t i = 0; i < arrows.size(); ++i)
            arrows[i]->transform().SetPosition(eng::Vec3(static_cast<float>(i), 1.f, 10.f + static_cast<float>(frame % 60) * 0.2f));
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    eng::Log::SetSilenced(true);
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int frame = 0;
    for (auto _ : state) {
        battle.Move(frame++);
        battle.world.Step(DT);
    }
    state.counters["colliders"] = battle.world.ColliderCount();
    state.counters["contacts"] = battle.world.ContactCount();
}
BENCHMARK(BM_PhysicsStep)->Args({2, 30})->Args({4, 60})->Unit(benchmark::kMicrosecond);

void BM_TapRaycast(benchmark::State& state) {
    eng::Log::SetSilenced(true);
    Battle battle(4, 60);
    // The direction has length 1 (0.64 + 0.36), so the 200 below is a true distance. The ray would
    // reach y = 0 at z = 2.5, inside the pile.
    const eng::Ray ray{eng::Vec3(2.5f, 10.f, -5.f), eng::Vec3(0.f, -0.8f, 0.6f)};
    const std::uint32_t mask = eng::Layers::ALL;
    for (auto _ : state) {
        eng::RaycastHit hit;
        benchmark::DoNotOptimize(eng::Physics::Raycast(ray, 200.f, mask, hit));
    }
}
BENCHMARK(BM_TapRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
