// Engine core at scale: 10 000 live routines or tweens stepped per frame, and object create/destroy churn.
// The budget for 10 000 tweens is 1 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace {

// Measures the routine scheduler, the tween manager and the scene with 10 000 items each, first
// alone and then together in a whole frame. The narrow benchmarks set up their items and call the
// one Step they are about, so the rest of the engine's frame stays out of the figure; the object
// churn and full frame ones go through engine.Frame. Routines and tweens are mostly endless, which
// keeps the load the same however many iterations the library picks. Report turns the timings into
// per-item and per-frame counters.
constexpr int COUNT = 10000;
constexpr float DT = 1.f / 60.f;

// An empty component, there only to own routines.
struct Host : eng::Component {};

// Counts resumptions, not starts: the increment comes after the wait. The counter is written
// through the pointer, so it must outlive the last step.
eng::Routine Forever(int* ticks) {
    for (;;) {
        co_await eng::NextFrame{};
        ++*ticks;
    }
}

eng::Routine Waiting(float seconds) {
    for (;;) co_await eng::WaitSeconds{seconds};
}

// Per-item and per-frame figures for a benchmark that steps `items` things each iteration.
void Report(benchmark::State& state, int items) {
    state.SetItemsProcessed(state.iterations() * items);
    // An inverted rate is seconds per item. For example, 100 iterations of 10 000 items in 0.05 s
    // give 5e-8, which the console shows as 50n.
    state.counters["ns_per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The library multiplies the 1 by the iteration count before taking the rate, so the inverse
    // is the time of one iteration.
    state.counters["per_frame"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 10 000 routines on 100 host components, each resuming every frame.
void BM_RoutinesNextFrame(benchmark::State& state) {
    eng::Engine engine;
    std::vector<Host*> hosts;
    for (int i = 0; i < 100; ++i) hosts.push_back(engine.scene().CreateGameObject("H")->AddComponent<Host>());
    int ticks = 0;
    // The modulo gives each host 100 routines; routine 250, for instance, goes to host 50.
    for (int i = 0; i < COUNT; ++i) eng::Engine::Routines().Start(hosts[static_cast<size_t>(i % 100)], Forever(&ticks));
    for (auto _ : state) {
        // Without engine.Frame nobody else moves the clock, so it is advanced by hand before the
        // routines are stepped.
        eng::Time::Advance(DT);
        eng::Engine::Routines().Step();
    }
    benchmark::DoNotOptimize(ticks);
    Report(state, COUNT);
}
BENCHMARK(BM_RoutinesNextFrame)->Unit(benchmark::kMicrosecond);

// 10 000 hostless routines mostly waiting on timers: the cost of checking a wait.
void BM_RoutinesWaiting(benchmark::State& state) {
    eng::Engine engine;
    // Waits run from 0.5 to 0.599 s, about 30 to 36 frames. The spread keeps the routines from all
    // coming due in the same frame, so a typical step mostly finds waits that are not over.
    for (int i = 0; i < COUNT; ++i) eng::Engine::Routines().Start(nullptr, Waiting(0.5f + 0.001f * static_cast<float>(i % 100)));
    for (auto _ : state) {
        eng::Time::Advance(DT);
        eng::Engine::Routines().Step();
    }
    Report(state, COUNT);
}
BENCHMARK(BM_RoutinesWaiting)->Unit(benchmark::kMicrosecond);

// 10 000 endless yoyo tweens on float values.
void BM_TweensValue(benchmark::State& state) {
    eng::Engine engine;
    std::vector<float> values(COUNT, 0.f);
    for (int i = 0; i < COUNT; ++i) {
        // The tween keeps this pointer, so the vector is sized in full beforehand and must not
        // grow while tweens are live.
        float* v = &values[static_cast<size_t>(i)];
        eng::tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f + 0.01f * static_cast<float>(i % 50))
            .SetLoops(-1, eng::LoopType::Yoyo);
    }
    for (auto _ : state) eng::TweenManager::Current().Step(DT, DT);
    benchmark::DoNotOptimize(values.data());
    Report(state, COUNT);
}
BENCHMARK(BM_TweensValue)->Unit(benchmark::kMicrosecond);

// 10 000 endless tweens moving, scaling or turning transforms of 10 000 objects (a tenth of them parented).
void BM_TweensTransform(benchmark::State& state) {
    eng::Engine engine;
    eng::GameObject* parent = engine.scene().CreateGameObject("Parent");
    for (int i = 0; i < COUNT; ++i) {
        // Every tenth object gets the parent, 1000 in all. As 10 and 3 share no factor, each of
        // the three tween kinds below gets parented objects: 0 moves, 10 scales, 20 turns.
        eng::GameObject* go = engine.scene().CreateGameObject("T", i % 10 == 0 ? &parent->transform() : nullptr);
        eng::Transform& t = go->transform();
        float d = 1.f + 0.01f * static_cast<float>(i % 50);
        switch (i % 3) {
            case 0: eng::tween::LocalMove(t, eng::Vec3(1, 2, 3), d).SetLoops(-1, eng::LoopType::Yoyo); break;
            case 1: eng::tween::Scale(t, 2.f, d).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::OutBack); break;
            default: eng::tween::LocalRotate(t, eng::Vec3(0, 90, 0), d).SetLoops(-1, eng::LoopType::Restart); break;
        }
    }
    for (auto _ : state) eng::TweenManager::Current().Step(DT, DT);
    Report(state, COUNT);
}
BENCHMARK(BM_TweensTransform)->Unit(benchmark::kMicrosecond);

// Short-lived tweens: 10 000 made, run to completion over 30 frames and replaced, as pops and flashes are.
void BM_TweensChurn(benchmark::State& state) {
    eng::Engine engine;
    std::vector<float> values(COUNT, 0.f);
    int frame = 0;
    for (auto _ : state) {
        // A tween of 0.45 s lasts 27 frames, so a batch is over before the next is made at frame
        // 30. A duration above 0.5 s would make batches overlap and pile up load. Creation falls
        // inside the timed loop, and Report spreads its cost over all 30 frames.
        if (frame++ % 30 == 0) {
            for (int i = 0; i < COUNT; ++i) {
                float* v = &values[static_cast<size_t>(i)];
                eng::tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.45f);
            }
        }
        eng::TweenManager::Current().Step(DT, DT);
    }
    Report(state, COUNT);
}
BENCHMARK(BM_TweensChurn)->Unit(benchmark::kMicrosecond);

// One object with an updating component and a child, created and destroyed at the end of the frame.
void BM_ObjectChurn(benchmark::State& state) {
    eng::Engine engine;
    struct Mover : eng::Component {
        void Update() override { transform().SetLocalPosition(transform().localPosition() + eng::Vec3(0.f, 0.f, 0.1f)); }
    };
    const int perFrame = static_cast<int>(state.range(0));
    std::vector<eng::GameObject*> made;
    // Room is reserved once and clear() keeps it, so the timed loop does not pay for the vector
    // growing.
    made.reserve(static_cast<size_t>(perFrame));
    for (auto _ : state) {
        made.clear();
        for (int i = 0; i < perFrame; ++i) {
            eng::GameObject* go = engine.scene().CreateGameObject("Churn");
            go->AddComponent<Mover>();
            engine.scene().CreateGameObject("Child", &go->transform());
            made.push_back(go);
        }
        // The first frame runs the new objects' updates, the second carries out the destruction.
        // One iteration therefore spans two frames.
        engine.Frame(DT);
        for (eng::GameObject* go : made) engine.scene().Destroy(go);
        engine.Frame(DT);
    }
    state.SetItemsProcessed(state.iterations() * perFrame);
    // Counts parents only: with an argument of 1000, 2000 objects are made but the time is divided
    // by 1000.
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * perFrame,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ObjectChurn)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole engine frame with 10 000 updating components, 10 000 routines and 10 000 tweens.
void BM_FullFrame(benchmark::State& state) {
    eng::Engine engine;
    struct Spin : eng::Component {
        float angle = 0.f;
        void Update() override { angle += eng::Time::deltaTime(); }
    };
    int ticks = 0;
    std::vector<float> values(COUNT, 0.f);
    for (int i = 0; i < COUNT; ++i) {
        Spin* s = engine.scene().CreateGameObject("S")->AddComponent<Spin>();
        eng::Engine::Routines().Start(s, Forever(&ticks));
        float* v = &values[static_cast<size_t>(i)];
        eng::tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 2.f).SetLoops(-1, eng::LoopType::Yoyo);
    }
    for (auto _ : state) engine.Frame(DT);
    // One item here is a component, a routine and a tween together, so ns_per_item is the cost of
    // all three.
    Report(state, COUNT);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out so that the log is silenced before any benchmark creates an engine.
int main(int argc, char** argv) {
    eng::Log::SetSilenced(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
