// A battle's animation load per frame: units walking with an animator each (a looping walk clip on
// several bones, an event per step), and blood effects bursting and stopping.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {

constexpr float DT = 1.f / 60.f;

// The curve paths spell the names of the objects BM_WalkingUnits creates under each unit, so a
// limb renamed there must be renamed here too. Move defaults to true and the benchmark sets no
// parameter, which leaves the units in Walk.
const char* const WALKER = R"({
    "parameters": [{"name": "Move", "type": "bool", "default": true}, {"name": "Speed", "type": "float", "default": 1},
                   {"name": "Attack", "type": "trigger"}],
    "defaultState": "Walk",
    "states": [
        {"name": "Idle", "clip": {"length": 1, "loop": true, "curves": [
            {"path": "Body", "property": "localScale.y", "keys": [[0, 1], [0.5, 1.05], [1, 1]]}]}},
        {"name": "Walk", "speedParameter": "Speed", "clip": {"length": 0.8, "loop": true, "curves": [
            {"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.2, 0.05], [0.4, 0], [0.6, 0.05], [0.8, 0]]},
            {"path": "Body/LegL", "property": "localEuler.x", "interpolation": "smooth", "keys": [[0, -25], [0.4, 25], [0.8, -25]]},
            {"path": "Body/LegR", "property": "localEuler.x", "interpolation": "smooth", "keys": [[0, 25], [0.4, -25], [0.8, 25]]},
            {"path": "Body/ArmL", "property": "localEuler.x", "keys": [[0, 20], [0.4, -20], [0.8, 20]]},
            {"path": "Body/ArmR", "property": "localEuler.x", "keys": [[0, -20], [0.4, 20], [0.8, -20]]}],
            "events": [{"time": 0.4, "function": "Step"}]}},
        {"name": "Attack", "clip": {"length": 0.6, "events": [{"time": 0.3, "function": "AnimAtk"}]}}
    ],
    "transitions": [
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
        {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}]},
        {"from": "Attack", "to": "Idle", "exitTime": 1}
    ]
})";

// Gives the Step event a receiver on the unit itself. The event's name is ignored, so whichever
// event arrives is counted.
struct StepListener : eng::Component {
    int steps = 0;
    void OnAnimationEvent(std::string_view) override { ++steps; }
};

void BM_WalkingUnits(benchmark::State& state) {
    eng::Log::SetSilenced(true);
    eng::Engine engine;
    auto controller = eng::AnimatorController::FromJson(eng::Json::parse(WALKER), "Walker");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        eng::GameObject* unit = engine.scene().CreateGameObject("Soldier");
        // Rows of ten, 1.2 apart; i / 10 is meant as integer division. Unit 23 stands at x = 3.6
        // and z = 32.4.
        unit->transform().SetPosition(eng::Vec3((i % 10) * 1.2f, 0.f, 30.f + (i / 10) * 1.2f));
        eng::GameObject* body = engine.scene().CreateGameObject("Body", &unit->transform());
        for (const char* limb : {"LegL", "LegR", "ArmL", "ArmR"}) engine.scene().CreateGameObject(limb, &body->transform());
        unit->AddComponent<StepListener>();
        unit->AddComponent<eng::Animator>()->SetController(controller);
        auto* agent = unit->AddComponent<eng::NavAgent>();
        agent->speed = 0.5f;
        agent->radius = 0.4f;
        // Each unit keeps its own x, so the columns walk side by side; the front row has 24.75 to
        // cover.
        agent->SetDestination(eng::Vec3(unit->transform().position().x, 0.f, 5.25f));
    }
    for (auto _ : state) engine.Frame(DT);
    state.counters["units"] = count;
}
BENCHMARK(BM_WalkingUnits)->Arg(60)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_BloodEffects(benchmark::State& state) {
    eng::Log::SetSilenced(true);
    eng::Engine engine;
    // With a rate of 0, the particles come from the burst alone. It repeats every 0.5 s, or 30
    // frames, while particles live 0.4 to 0.8 s, so some of one burst are still alive when the
    // next begins.
    const eng::Json fields = eng::Json::parse(R"({"duration": 0.5, "looping": true, "startLifetime": [0.4, 0.8],
        "startSpeed": [2, 4], "startSize": [0.1, 0.2], "gravityModifier": 1, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": [15, 25]}], "shape": {"type": "hemisphere", "radius": 0.2},
        "sizeOverLifetime": [[0, 1], [1, 0]], "colorOverLifetime": [[0, "#C01010FF"], [1, "#60000000"]],
        "simulationSpace": "world"})");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        eng::GameObject* fx = engine.scene().CreateGameObject("BloodExplosion");
        fx->AddComponent<eng::ParticleSystem>()->SetData(eng::ParticleSystemData::FromJson(fields));
    }
    for (auto _ : state) engine.Frame(DT);
    state.counters["effects"] = count;
}
BENCHMARK(BM_BloodEffects)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
