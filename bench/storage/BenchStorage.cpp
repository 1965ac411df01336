// Preference write throughput and tail latency: the SQLite store against one JSON file
// rewritten per write, both holding 2 000 stored level layouts.
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/SqlitePrefStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace {

namespace fs = std::filesystem;
// Set-up fills the keys ColorMapData1 to ColorMapData2000; the layout benchmark starts its new
// keys at 2001.
constexpr int LAYOUT_COUNT = 2000;

// What a careful but simple store would do: keep a map and rewrite the whole file through a
// temporary and a rename on every write, so a kill never leaves half a file.
class NaiveJsonPrefStore final : public eng::PrefStore {
public:
    // A missing file, or one whose content is not a JSON object, leaves the store empty rather
    // than failing.
    explicit NaiveJsonPrefStore(fs::path dir) : file_(std::move(dir) / "prefs.json") {
        std::ifstream in(file_);
        if (!in) return;
        // The last argument turns exceptions off: bad text yields a discarded value, which the
        // is_object test below rejects.
        nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object()) return;
        for (auto& [key, v] : json.items()) {
            eng::PrefValue value;
            // The type is saved as the enum's number, so reordering PrefType would change the
            // meaning of files already written.
            value.type = static_cast<eng::PrefType>(v.at("t").get<int>());
            if (value.type == eng::PrefType::Int) value.i = v.at("v").get<std::int32_t>();
            if (value.type == eng::PrefType::Float) value.f = v.at("v").get<float>();
            if (value.type == eng::PrefType::Text) value.s = v.at("v").get<std::string>();
            values_[key] = std::move(value);
        }
    }
    // Replaces the whole value, type included, then rewrites the file. A key that held text before
    // reads as absent through GetString afterwards.
    void SetInt(std::string_view key, std::int32_t value) override {
        auto& v = values_[std::string(key)];
        v = {eng::PrefType::Int, value, 0.f, {}};
        Flush();
    }
    void SetFloat(std::string_view key, float value) override {
        auto& v = values_[std::string(key)];
        v = {eng::PrefType::Float, 0, value, {}};
        Flush();
    }
    void SetString(std::string_view key, std::string_view value) override {
        auto& v = values_[std::string(key)];
        v = {eng::PrefType::Text, 0, 0.f, std::string(value)};
        Flush();
    }
    // A key stored under another type gives nullopt, the same as a missing key; nothing is
    // converted.
    std::optional<std::int32_t> GetInt(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end() || it->second.type != eng::PrefType::Int) return std::nullopt;
        return it->second.i;
    }
    std::optional<float> GetFloat(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> GetString(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end() || it->second.type != eng::PrefType::Text) return std::nullopt;
        return it->second.s;
    }
    std::optional<eng::PrefValue> Get(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
    // The file is rewritten even when the key was not there.
    void DeleteKey(std::string_view key) override {
        values_.erase(std::string(key));
        Flush();
    }
    void DeleteAll() override {
        values_.clear();
        Flush();
    }
    // Nothing is left to do, because the setters and deletes have already written the file.
    void Save() override {}
    std::vector<std::pair<std::string, eng::PrefValue>> All() const override {
        return {values_.begin(), values_.end()};
    }

    // Fills the map and writes the file once, for set-up.
    void Preload(const std::vector<std::pair<std::string, std::string>>& texts) {
        // One write at the end instead of one per entry: 2000 SetString calls would rewrite a
        // growing file 2000 times.
        for (const auto& [key, text] : texts) values_[key] = {eng::PrefType::Text, 0, 0.f, text};
        Flush();
    }

private:
    // Serialises the whole map, so the cost of a single changed value grows with everything
    // stored. That is the behaviour this baseline exists to show.
    void Flush() {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [key, v] : values_) {
            nlohmann::json entry{{"t", static_cast<int>(v.type)}};
            if (v.type == eng::PrefType::Int) entry["v"] = v.i;
            if (v.type == eng::PrefType::Float) entry["v"] = v.f;
            if (v.type == eng::PrefType::Text) entry["v"] = v.s;
            json[key] = std::move(entry);
        }
        // Appending to the path gives "prefs.json.tmp" in the same folder, so the rename stays
        // within one directory.
        fs::path temp = file_;
        temp += ".tmp";
        {
            // The inner block closes the stream, and so flushes its buffer, before the rename puts
            // the file in place.
            std::ofstream out(temp, std::ios::trunc);
            out << json.dump();
        }
        fs::rename(temp, file_);
    }

    fs::path file_;
    // The working copy that reads are answered from; the file is read just once, in the
    // constructor.
    std::map<std::string, eng::PrefValue> values_;
};

// A level layout as the game stores it: a few layers of boxes with positions, a few KB.
std::string MakeLayout(int level, std::mt19937& rng) {
    // The integer ranges include both ends: box types 0 to 2, colours 1 to 9.
    std::uniform_int_distribution<int> type(0, 2), color(1, 9);
    std::uniform_real_distribution<double> coord(-3.0, 3.0), angle(0.0, 360.0);
    nlohmann::json layers = nlohmann::json::array();
    for (int layer = 0; layer < 4; ++layer) {
        nlohmann::json boxes = nlohmann::json::array();
        for (int b = 0; b < 6; ++b) {
            // Lists of pairs that begin with a string become JSON objects. Elements of a braced
            // list are evaluated left to right, so the draws from rng keep a fixed order. The
            // height follows the layer: 0, 0.6, 1.2, 1.8.
            boxes.push_back({{"BoxType", type(rng)},
                             {"refBox", nullptr},
                             {"ProductType", color(rng)},
                             {"Pos", {{"x", coord(rng)}, {"y", layer * 0.6}, {"z", coord(rng)}}},
                             {"RotationY", angle(rng)}});
        }
        layers.push_back(std::move(boxes));
    }
    // Levels divisible by 10 are marked special, and LockCount runs from 120 to 159: level 39 gets
    // 159, level 40 gets 120 again. LayerAngleList stays an array because its elements are plain
    // numbers.
    nlohmann::json levelJson{{"LevelID", level},
                              {"IsSpecialStage", level % 10 == 0},
                              {"LayerAngleList", {0, 15.5, 30, 45.25}},
                              {"boxStack", std::move(layers)},
                              {"LockCount", 120 + level % 40}};
    // Indented output, so the stored text is longer than a compact dump would be.
    return levelJson.dump(2);
}

// Built on the first call and shared by the benchmarks after that. One generator with a fixed seed
// runs through the levels in order, so a layout depends on those made before it, and changing the
// count or order of draws changes the later ones.
const std::vector<std::pair<std::string, std::string>>& Layouts() {
    static const auto layouts = [] {
        std::mt19937 rng(7);
        std::vector<std::pair<std::string, std::string>> out;
        for (int level = 1; level <= LAYOUT_COUNT; ++level) {
            out.emplace_back("ColorMapData" + std::to_string(level), MakeLayout(level, rng));
        }
        return out;
    }();
    return layouts;
}

// Both stores end up with the same layouts, but by different routes: SQLite takes one SetString
// per layout and then a Save, the JSON store a single bulk write. Callers run this before their
// timed loop.
std::unique_ptr<eng::PrefStore> MakeFilledStore(bool sqlite, const fs::path& dir) {
    if (sqlite) {
        auto store = std::make_unique<eng::SqlitePrefStore>(dir);
        for (const auto& [key, text] : Layouts()) store->SetString(key, text);
        store->Save();
        return store;
    }
    auto store = std::make_unique<NaiveJsonPrefStore>(dir);
    store->Preload(Layouts());
    return store;
}

// Sorts the caller's samples in place and needs at least one. The percentile index is rounded
// down: with 200 samples p99 is 0.99 * 199 = 197.01, so index 197, the third largest.
void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.SetItemsProcessed(state.iterations());
}

// One preference write per iteration, as a setter does when a counter or currency changes.
void BM_PrefWrite(benchmark::State& state) {
    const bool sqlite = state.range(0) == 1;
    eng::Log::SetSilenced(true);
    const TempDir dir("bench-storage");
    // Declared after the folder, so the store is closed before its directory object is destroyed.
    auto store = MakeFilledStore(sqlite, dir.Path());
    std::vector<double> micros;
    // Room for all samples up front, so no reallocation falls inside the benchmark's own timing.
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        // A clock of its own per write gives the percentiles. The time the library reports also
        // includes the clock reads and the push_back.
        const auto start = std::chrono::steady_clock::now();
        // Rotates over three keys and types: n = 3 writes the int 3, n = 4 the text "4.5", n = 5
        // the float 1.25. After the first three writes the keys exist, so the store stops growing.
        switch (n % 3) {
            case 0: store->SetInt("PLAYER_AD_COUNT", n); break;
            case 1: store->SetString("Gold", std::to_string(n) + ".5"); break;
            default: store->SetFloat("FACILITY_INFO_3_GAIN_TIMER", static_cast<float>(n) * 0.25f); break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++n;
    }
    ReportLatencies(state, micros);
    state.SetLabel(sqlite ? "sqlite" : "naive-json");
}

// One new level layout stored per iteration, as when a level is generated.
void BM_LayoutWrite(benchmark::State& state) {
    const bool sqlite = state.range(0) == 1;
    eng::Log::SetSilenced(true);
    const TempDir dir("bench-storage");
    auto store = MakeFilledStore(sqlite, dir.Path());
    std::mt19937 rng(11);
    std::vector<std::string> fresh;
    // Prepared before the loop, so generating a layout is not measured.
    for (int i = 0; i < 64; ++i) fresh.push_back(MakeLayout(LAYOUT_COUNT + 1 + i, rng));
    std::vector<double> micros;
    int n = 0;
    for (auto _ : state) {
        // Keys run from 2001 to 2500 and then repeat: the first 500 writes insert, later ones
        // overwrite. Texts repeat every 64, so write 500 returns to key 2001 with text 52 instead
        // of text 0, and the content really changes.
        const std::string key = "ColorMapData" + std::to_string(LAYOUT_COUNT + 1 + n % 500);
        const auto start = std::chrono::steady_clock::now();
        store->SetString(key, fresh[static_cast<std::size_t>(n) % fresh.size()]);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++n;
    }
    ReportLatencies(state, micros);
    state.SetLabel(sqlite ? "sqlite" : "naive-json");
}

// Opening a store that holds every layout: part of boot on every start.
void BM_Open(benchmark::State& state) {
    const bool sqlite = state.range(0) == 1;
    eng::Log::SetSilenced(true);
    const TempDir dir("bench-storage");
    // Fills the files and closes the store at once, so the loop opens what is on disk.
    MakeFilledStore(sqlite, dir.Path()).reset();
    for (auto _ : state) {
        // Lives inside the iteration, so closing the store is timed along with opening it.
        std::unique_ptr<eng::PrefStore> store;
        if (sqlite) {
            store = std::make_unique<eng::SqlitePrefStore>(dir.Path());
        } else {
            store = std::make_unique<NaiveJsonPrefStore>(dir.Path());
        }
        // Makes the opened store answer one lookup and keeps the compiler from dropping the
        // result.
        benchmark::DoNotOptimize(store->HasKey("ColorMapData1"));
    }
    // These names must match the files the stores create, since file_size throws when the file is
    // missing.
    const fs::path file = dir.Path() / (sqlite ? "prefs.db" : "prefs.json");
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    double bytes = 0;
    for (const auto& [key, text] : Layouts()) bytes += static_cast<double>(text.size());
    // Average text size per layout in units of 1000 bytes, keys not included.
    state.counters["layout_KB"] = bytes / LAYOUT_COUNT / 1e3;
    state.SetLabel(sqlite ? "sqlite" : "naive-json");
}

// Arg 1 = SQLite store, 0 = naive JSON file. Fixed iteration counts keep the percentiles
// comparable between runs and bound the naive store's run time.
BENCHMARK(BM_PrefWrite)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefWrite)->Arg(0)->Iterations(200)->Unit(benchmark::kMicrosecond);
// With 500 distinct keys, 5000 writes are 500 inserts followed by 4500 overwrites.
BENCHMARK(BM_LayoutWrite)->Arg(1)->Iterations(5000)->Unit(benchmark::kMicrosecond);
// 100 writes stay below the 500 keys, so here all of them are inserts.
BENCHMARK(BM_LayoutWrite)->Arg(0)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
