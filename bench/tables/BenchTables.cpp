// Table text parsing and typed record loading: rows per second and megabytes per second on
// synthetic tables far larger than any the game ships, with line-feed and CR-LF line ends.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "data/tables/D2TableMgr.h"
#include "data/tables/RefFloor.h"
#include "engine/core/Log.h"

namespace {

// A floor-shaped table (int key, two decimal columns) with two extra text columns, the kind of
// width a language table has.
std::string SyntheticTable(int rows, bool crlf) {
    const char* eol = crlf ? "\r\n" : "\n";
    std::string text = fmt::format("synthetic facilities{}Index\tUnlockCost\tSecondIncome\tName\tTags{}", eol, eol);
    text.reserve(text.size() + static_cast<std::size_t>(rows) * 64);
    for (int i = 0; i < rows; ++i)
        text += fmt::format("{}\t{}\t{:.2f}\tFacility number {}\tstone;wood;{}{}", i, 20 + i * 37, 0.5 + i * 0.25, i,
                            i % 9, eol);
    return text;
}

void Report(benchmark::State& state, int rows, std::size_t bytes) {
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ParseTable(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string text = SyntheticTable(rows, state.range(1) != 0);
    for (auto _ : state) {
        ParsedTable table = D2TableMgr::LoadTableByText("floor", text, 2, 3);
        benchmark::DoNotOptimize(table);
    }
    Report(state, rows, text.size());
}
BENCHMARK(BM_ParseTable)->ArgsProduct({{1'000, 100'000}, {0, 1}})->ArgNames({"rows", "crlf"})->Unit(benchmark::kMillisecond);

// Parse plus typed records (strict doubles, int key) into the record map.
void BM_LoadRecords(benchmark::State& state) {
    eng::Log::SetSilenced(true);
    const int rows = static_cast<int>(state.range(0));
    const std::string text = SyntheticTable(rows, false);
    for (auto _ : state) {
        RefFloor::cacheMap.Clear();
        D2TableMgr::LoadByTable(RefFloor::cacheMap, D2TableMgr::LoadTableByText("floor", text, 2, 3));
        benchmark::DoNotOptimize(RefFloor::cacheMap.size());
    }
    RefFloor::cacheMap.Clear();
    Report(state, rows, text.size());
}
BENCHMARK(BM_LoadRecords)->Arg(1'000)->Arg(100'000)->ArgName("rows")->Unit(benchmark::kMillisecond);

// Row look-ups by key, as the facilities do once each at start.
void BM_Lookup(benchmark::State& state) {
    eng::Log::SetSilenced(true);
    RefFloor::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefFloor::cacheMap, D2TableMgr::LoadTableByText("floor", SyntheticTable(100'000, false), 2, 3));
    int key = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RefFloor::GetRef(key));
        key = (key + 7919) % 100'000;
    }
    RefFloor::cacheMap.Clear();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Lookup);

}  // namespace

BENCHMARK_MAIN();
