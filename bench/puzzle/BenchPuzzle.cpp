// Fresh levels from the shipped layout library: generation plus the JSON write to the store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "TempDir.h"
#include "data/tables/RefDataMgr.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/storage/SqlitePrefStore.h"
#include "puzzle/level/LevelInfo.h"

namespace {

constexpr int LEVELS = 1000;

void Boot() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Log::SetSilenced(true);
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    RefDataMgr::Instance().LoadAllNow();
    eng::Random::Seed(1);
}

// One iteration generates levels 1 … 1000 afresh; normal and special stages mix as in play.
void GenerateLevels(benchmark::State& state) {
    LevelInfo info;
    if (!info.layerTypeData) {
        state.SkipWithError("no layout library");
        return;
    }
    long long boxes = 0;
    for (auto _ : state) {
        for (int level = 1; level <= LEVELS; ++level) {
            info.SetCurLevel(level);
            info.RefreshLevelData();
            for (const auto& layer : info.levelData->boxStack) boxes += static_cast<long long>(layer.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * LEVELS);
    // Seconds per level (printed with an SI suffix: "u" is microseconds).
    state.counters["per_level_s"] = benchmark::Counter(
        LEVELS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["crates_per_level"] = static_cast<double>(boxes) / static_cast<double>(state.iterations() * LEVELS);
}

void BM_FreshLevels_MemoryStore(benchmark::State& state) {
    Boot();
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    GenerateLevels(state);
}
BENCHMARK(BM_FreshLevels_MemoryStore)->Unit(benchmark::kMillisecond);

// The game's real store: one durable upsert per stored layout.
void BM_FreshLevels_SqliteStore(benchmark::State& state) {
    Boot();
    const TempDir dir("bench-puzzle");
    eng::PrefStore::SetCurrent(std::make_unique<eng::SqlitePrefStore>(dir.Path()));
    GenerateLevels(state);
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
}
BENCHMARK(BM_FreshLevels_SqliteStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
