// Whole-frame cost through the engine (collection, batching, GL, waiting for the GPU) of a scene the
// size of a busy battle, 300 crates, 200 soldiers and 40 UI widgets, offscreen at 540x960, against
// an empty frame of the same window, and both again with the sky behind them. Prints draw calls, triangles and the busy/empty time ratio.
// QK_BENCH_PNG=file saves the busy frame; QK_MSAA=n overrides the multisampling. `--bare-context` only
// opens the GL context and exits; `--bare-window WxH` shows one cleared frame in a window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "TempResources.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"  // the GL entry points

namespace {

constexpr int CRATES = 300;
constexpr int SOLDIERS = 200;
constexpr int WIDGETS = 40;
constexpr int COLORS = 9;

const char* const HUES[COLORS] = {"#E84A3C", "#F39C1F", "#F7D43A", "#5CC94E", "#2FB5A8",
                                  "#3D7FE0", "#8E5BD8", "#E25DB0", "#8A8F99"};

// One GL context for the whole run: creating contexts per benchmark would dominate.
struct Gpu {
    eng::SdlPlatform platform;
    eng::Renderer renderer;
    bool ok = false;
    TempResources resources{"bench-render"};

    Gpu() {
        eng::Log::SetSilenced(true);
        eng::PlatformConfig config;
        config.offscreen = true;
        ok = platform.Init(config) && renderer.Init(platform);  // multisampling by driver, QK_MSAA overrides
        for (int i = 0; i < COLORS; ++i)
            resources.Write(fmt::format("Material/Crate_{}.mat.json", i), fmt::format(R"({{"color": "{}"}})", HUES[i]));
        resources.Write("Material/Band.mat.json", R"({"color": "#F4EBDC", "specular": 0.3})");
        resources.Write("Material/Ground.mat.json", R"({"color": "#7CC661", "specular": 0})");
        eng::RegisterRenderComponents();
    }
};

Gpu& TheGpu() {
    static Gpu gpu;
    return gpu;
}

eng::MeshRenderer* AddMesh(eng::Engine& engine, const char* name, glm::vec3 position, glm::vec3 scale,
                           const char* mesh, const std::string& material, bool shadow) {
    eng::GameObject* go = engine.scene().CreateGameObject(name);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    auto* mr = go->AddComponent<eng::MeshRenderer>();
    mr->SetMesh(mesh);
    mr->SetMaterial(material);
    mr->castShadows = shadow;
    return mr;
}

void BuildCamera(eng::Engine& engine) {
    eng::GameObject* cam = engine.scene().CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 17, -19});
    cam->transform().SetEulerAngles({45, 0, 0});
    cam->AddComponent<eng::Camera>()->fieldOfView = 55.0f;
}

// A pile of crates (each a rounded body and a lid band) on the near half, a field of soldiers
// (capsule body, sphere head) beyond it, and the island's ground.
void BuildBattle(eng::Engine& engine) {
    AddMesh(engine, "Ground", {0, 0, 4}, {4, 1, 4}, "plane", "Material/Ground", false);
    for (int i = 0; i < CRATES; ++i) {
        const int layer = i / 100, k = i % 100;
        const glm::vec3 p(static_cast<float>(k % 10) * 0.9f - 4.0f + 0.45f * static_cast<float>(layer),
                          0.4f + 0.8f * static_cast<float>(layer),
                          static_cast<float>(k / 10) * 0.9f - 9.0f + 0.45f * static_cast<float>(layer));
        const std::string color = fmt::format("Material/Crate_{}", i % COLORS);
        AddMesh(engine, "Crate", p, glm::vec3(0.8f), "rounded_cube", color, true);
        AddMesh(engine, "Band", p + glm::vec3(0, 0.28f, 0), {0.84f, 0.1f, 0.84f}, "cube", "Material/Band", false);
    }
    for (int i = 0; i < SOLDIERS; ++i) {
        const glm::vec3 p(static_cast<float>(i % 20) * 0.6f - 6.0f, 0.5f, static_cast<float>(i / 20) * 0.8f + 4.0f);
        const std::string color = fmt::format("Material/Crate_{}", (i / 20) % COLORS);
        AddMesh(engine, "Soldier", p, {0.35f, 0.25f, 0.35f}, "capsule", color, true);
        AddMesh(engine, "Head", p + glm::vec3(0, 0.42f, 0), glm::vec3(0.26f), "sphere", color, false);
    }
}

// A sun with the sky behind everything, as the game's scenes have it: over an empty frame the sky
// pass shades every pixel, behind the battle only those the ground leaves.
void BuildSky(eng::Engine& engine) {
    eng::GameObject* go = engine.scene().CreateGameObject("Sun");
    go->transform().SetEulerAngles({50, 30, 0});
    auto* sun = go->AddComponent<eng::DirectionalLight>();
    sun->sky = true;
    sun->fogStart = 22.0f;
    sun->fogEnd = 70.0f;
}

// Small panels with a label and a progress bar in a band at the top and the bottom of the screen,
// the way the battle's counters, slots and skill buttons sit around the field.
void DrawWidgets(eng::Renderer& r) {
    eng::UiDrawList& ui = r.Ui();
    for (int i = 0; i < WIDGETS; ++i) {
        const int row = i / 8, column = i % 8;
        const float y = row < 2 ? 8.0f + static_cast<float>(row) * 52.0f : 960.0f - 8.0f - static_cast<float>(5 - row) * 52.0f;
        const eng::Rect rect{8.0f + static_cast<float>(column) * 66.0f, y, 62.0f, 46.0f};
        eng::RoundedRectStyle panel;
        panel.color = {0.98f, 0.95f, 0.88f, 0.92f};
        panel.radius = 10.0f;
        panel.outlineWidth = 2.0f;
        panel.shadowBlur = 5.0f;
        ui.RoundedRect(rect, panel);
        eng::TextStyle text;
        text.size = 16.0f;
        text.color = {0.15f, 0.2f, 0.35f, 1.0f};
        text.hAlign = eng::HAlign::Center;
        ui.Text({rect.x, rect.y + 4.0f, rect.width, 20.0f}, fmt::format("W<color=#E8572A>{}</color>", i + 1), text);
        eng::RoundedRectStyle bar;
        bar.color = {0.36f, 0.82f, 0.3f, 1.0f};
        bar.radius = 4.0f;
        ui.RoundedRect({rect.x + 6.0f, rect.y + 30.0f, rect.width - 12.0f, 9.0f}, bar,
                       {eng::FillMethod::Horizontal, static_cast<float>(i % 10) / 10.0f, eng::FillOrigin::Left, true});
    }
}

void RunFrames(benchmark::State& state, bool busy, bool sky = false) {
    Gpu& gpu = TheGpu();
    if (!gpu.ok) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    eng::Engine engine;
    eng::RenderSystem system(gpu.renderer, gpu.platform);
    system.Attach(engine);
    BuildCamera(engine);
    if (sky) BuildSky(engine);
    if (busy) {
        BuildBattle(engine);
        system.AddUiPass(DrawWidgets);
    }
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);  // uploads, glyphs, first-use compiles
    gpu.renderer.Finish();
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        gpu.renderer.Finish();
        gpu.platform.SwapBuffers();
    }
    if (const char* shot = std::getenv("QK_BENCH_PNG"); shot && busy) gpu.renderer.SavePng(shot);  // to look at it
    const eng::RenderStats& stats = system.LastStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = stats.instances;
}

// The same scene against the null backend: what collection and batching cost the CPU, as headless
// runs pay it.
void BM_BattleFrameHeadless(benchmark::State& state) {
    TheGpu();  // materials and components
    eng::HeadlessPlatform platform;
    platform.Init({});
    eng::Renderer renderer;
    renderer.Init(platform);
    eng::Engine engine;
    eng::RenderSystem system(renderer, platform);
    system.Attach(engine);
    BuildCamera(engine);
    BuildBattle(engine);
    system.AddUiPass(DrawWidgets);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["drawCalls"] = system.LastStats().drawCalls;
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_BattleFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_SkyFrame(benchmark::State& state) { RunFrames(state, false, true); }
void BM_BattleFrameSky(benchmark::State& state) { RunFrames(state, true, true); }

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SkyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BattleFrameSky)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BattleFrameHeadless)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// `--frame-costs WxH [window]`: the battle scene and an empty frame at that size, at each scene
// scale, shown in a window or offscreen: wall and whole-process CPU (every raster thread) per
// frame, the medians of five runs of 60 frames. Where a large window's time goes, pass by pass.
int FrameCosts(const char* size, bool window) {
    eng::Log::SetSilenced(true);
    eng::SdlPlatform platform;
    eng::PlatformConfig config;
    if (std::sscanf(size, "%dx%d", &config.width, &config.height) != 2) return 2;
    config.offscreen = !window;
    config.vsync = false;
    eng::Renderer renderer;
    if (!platform.Init(config) || !renderer.Init(platform)) return 1;
    TempResources resources{"bench-render-costs"};
    for (int i = 0; i < COLORS; ++i)
        resources.Write(fmt::format("Material/Crate_{}.mat.json", i), fmt::format(R"({{"color": "{}"}})", HUES[i]));
    resources.Write("Material/Band.mat.json", R"({"color": "#F4EBDC", "specular": 0.3})");
    resources.Write("Material/Ground.mat.json", R"({"color": "#7CC661", "specular": 0})");
    eng::RegisterRenderComponents();
    std::printf("%s %s, %s\n", size, window ? "window" : "offscreen", "wall ms / core-ms per frame (median of 5 x 60)");
    for (const bool busy : {false, true}) {
        eng::Engine engine;
        eng::RenderSystem system(renderer, platform);
        system.Attach(engine);
        BuildCamera(engine);
        BuildSky(engine);
        if (busy) {
            BuildBattle(engine);
            system.AddUiPass(DrawWidgets);
        }
        for (const float scale : {1.0f, 0.75f, 0.625f, 0.5f}) {
            renderer.SetSceneScale(scale);
            for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60.0f);
            renderer.Finish();
            std::vector<double> walls, cpus;
            for (int run = 0; run < 5; ++run) {
                const double w0 = WallSeconds(), c0 = ProcessCpuSeconds();
                for (int i = 0; i < 60; ++i) {
                    engine.Frame(1.0f / 60.0f);
                    if (window) platform.SwapBuffers();
                }
                renderer.Finish();
                walls.push_back((WallSeconds() - w0) * 1000.0 / 60.0);
                cpus.push_back((ProcessCpuSeconds() - c0) * 1000.0 / 60.0);
            }
            std::sort(walls.begin(), walls.end());
            std::sort(cpus.begin(), cpus.end());
            std::printf("  %-7s scale %.3f  %6.2f ms  %6.2f core-ms\n", busy ? "battle" : "empty", scale, walls[2], cpus[2]);
        }
        system.Detach();
    }
    renderer.Shutdown();
    platform.Shutdown();
    return 0;
}

// Keeps each benchmark's time per frame so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // The reference for a first frame: a process that only opens the offscreen GL context (timed by
    // scripts/bench from outside).
    if (argc > 1 && std::string(argv[1]) == "--bare-context") {
        eng::SdlPlatform platform;
        eng::PlatformConfig config;
        config.offscreen = true;
        const bool ok = platform.Init(config);
        platform.Shutdown();
        return ok ? 0 : 1;
    }
    if (argc > 2 && std::string(argv[1]) == "--frame-costs") {
        return FrameCosts(argv[2], argc > 3 && std::string(argv[3]) == "window");
    }
    // A window of the given size with a GL context, one cleared frame shown: what any window costs to
    // show its first frame, the reference for the game's.
    if (argc > 2 && std::string(argv[1]) == "--bare-window") {
        eng::SdlPlatform platform;
        eng::PlatformConfig config;
        if (std::sscanf(argv[2], "%dx%d", &config.width, &config.height) != 2) return 2;
        if (!platform.Init(config)) return 1;
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        platform.SwapBuffers();
        platform.Shutdown();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto empty = reporter.times.find("BM_EmptyFrame/min_time:2.000");
    const auto battle = reporter.times.find("BM_BattleFrame/min_time:2.000");
    if (empty != reporter.times.end() && battle != reporter.times.end() && empty->second > 0.0) {
        std::printf("battle frame / empty frame: %.2f\n", battle->second / empty->second);
    }
    benchmark::Shutdown();
    return 0;
}
