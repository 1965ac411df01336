// Costs of the frame's hot paths: one message through the bus, one pooled object out and back.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TempResources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/Send.h"

namespace {

struct Listener {
    int heard = 0;
    void On(const Payload& p) { heard += p.GetInt(0); }
};

// One SendMsg with a one-value payload to N registered member handlers.
void BM_BusDispatch(benchmark::State& state) {
    Send::ResetForTests();
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& l : listeners) Send::RegisterMsg(SendType::MinusHP, MakeCallback(&l, &Listener::On));
    for (auto _ : state) Send::SendMsg(SendType::MinusHP, {1});
    benchmark::DoNotOptimize(listeners.front().heard);
    state.SetItemsProcessed(state.iterations());
    Send::ResetForTests();
}
BENCHMARK(BM_BusDispatch)->Arg(1)->Arg(4)->Arg(16);

// A message nobody listens to: the cost of the look-up alone.
void BM_BusDropped(benchmark::State& state) {
    Send::ResetForTests();
    for (auto _ : state) Send::SendMsg(SendType::RefreshEnemyEnter, {});
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BusDropped);

// A scratch resources folder with one template, live for the benchmark.
class PoolScene {
public:
    PoolScene() {
        root_.Write("Prefab/Item/Arrow.prefab.json", R"({"name": "Arrow", "children": [{"name": "Tip"}, {"name": "Shaft"}]})");
        engine_ = std::make_unique<eng::Engine>();
        ObjectPool::Instance().Clear();
        ObjectPool::Instance().Init();
    }
    ~PoolScene() {
        ObjectPool::Instance().Clear();
        engine_.reset();
    }

private:
    TempResources root_{"bench-pool"};
    std::unique_ptr<eng::Engine> engine_;
};

// Get from a warm pool and recycle again: the steady state of arrows and effects in battle.
void BM_PoolGetRecycle(benchmark::State& state) {
    PoolScene scene;
    ObjectPool& pool = ObjectPool::Instance();
    std::vector<eng::GameObject*> out;
    const auto batch = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < batch; ++i) out.push_back(pool.Get("Item", "Arrow", true));
    for (eng::GameObject* go : out) pool.Recycle(go, true);
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) out[i] = pool.Get("Item", "Arrow", true);
        for (eng::GameObject* go : out) pool.Recycle(go, true);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch) * 2);
}
BENCHMARK(BM_PoolGetRecycle)->Arg(1)->Arg(32);

// A cold get: the template is cached, the object is new.
void BM_PoolInstantiate(benchmark::State& state) {
    PoolScene scene;
    ObjectPool& pool = ObjectPool::Instance();
    pool.Recycle(pool.Get("Item", "Arrow", true), true);
    std::vector<eng::GameObject*> made;
    for (auto _ : state) made.push_back(pool.Get("Item", "Arrow", false));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolInstantiate)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    eng::Log::SetSilenced(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
