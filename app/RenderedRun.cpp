// Platform, renderer and render system set-up for the three run modes.
#include "app/RenderedRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <malloc.h>
#include <time.h>

#include "app/GameIdentity.h"
#include "app/TextAreas.h"
#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderHost.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#if defined(__EMSCRIPTEN__)
#include "app/web/BrowserRun.h"
#include "engine/platform/web/WebPlatform.h"
#endif

namespace app {
namespace {

// A window frame's busy time, from the end of the limiter's sleep to the end of the swap (on a
// software rasterizer the swap waits for the pixels), for the scene scale to follow; and, when
// QK_FRAME_TIMES names a file, every present's time on the monotonic clock, written at the end for
// the window benchmark.
class FrameClock {
public:
    FrameClock(eng::Renderer& renderer, const eng::Application* application)
        : renderer(renderer), application(application) {
        if (const char* file = std::getenv("QK_FRAME_TIMES"); file && *file) {
            logFile = file;
            presents.reserve(1 << 17);  // over half an hour at 60 fps, allocated once
        }
    }
    ~FrameClock() {
        if (logFile.empty()) return;
        if (FILE* out = std::fopen(logFile.c_str(), "w")) {
            for (const std::int64_t ns : presents) std::fprintf(out, "%lld\n", static_cast<long long>(ns));
            std::fclose(out);
        }
    }
    void Started() { start = Now(); }
    void Presented() {
        const std::int64_t now = Now();
        if (start > 0 && application && application->TargetFrameRate() > 0) {
            renderer.ReportFrameTime(static_cast<double>(now - start) / 1e6, 1000.0 / application->TargetFrameRate());
        }
        if (!logFile.empty() && presents.size() < presents.capacity()) presents.push_back(now);
    }
    void SetApplication(const eng::Application* app) { application = app; }

private:
    static std::int64_t Now() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    eng::Renderer& renderer;
    const eng::Application* application;
    std::string logFile;
    std::vector<std::int64_t> presents;
    std::int64_t start = 0;
};

// The platform host, with the game's own input host chained inside it.
class ChainedHost final : public eng::AppHost {
public:
    ChainedHost(eng::RenderHost& outer, eng::AppHost* inner, FrameClock* clock) : outer(outer), inner(inner), clock(clock) {}

    bool PollEvents(eng::Engine& engine) override {
        // The inner host's input must be queued before the outer one builds the frame's input state,
        // so the platform's events are taken first and the state is built last.
        return outer.PollEvents(engine, [&] { return !inner || inner->PollEvents(engine); });
    }
    void Present(eng::Engine& engine) override {
        outer.Present(engine);
        if (clock) clock->Presented();
        if (inner) inner->Present(engine);
    }
    float StepOverride() const override { return inner ? inner->StepOverride() : 0.f; }

private:
    eng::RenderHost& outer;
    eng::AppHost* inner;
    FrameClock* clock;
};

// The frame after which the application stops on its own limits (at least the first).
std::int64_t FramesUntilStop(const eng::AppConfig& config) {
    std::int64_t frames = 0;
    if (config.maxSeconds > 0.0) {
        // Summed the way the application sums its fixed steps, so the count matches exactly.
        double seconds = 0.0;
        while (seconds + 1e-9 < config.maxSeconds && (config.maxFrames < 0 || frames < config.maxFrames)) {
            seconds += config.step;
            ++frames;
        }
    } else if (config.maxFrames >= 0) {
        frames = config.maxFrames;
    }
    return std::max<std::int64_t>(frames, 1);
}

}  // namespace

RenderMode RenderModeFor(const Options& options) {
    if (!options.screenshotFile.empty()) return RenderMode::Offscreen;
    return options.headless ? RenderMode::Headless : RenderMode::Window;
}

int RunRendered(const Options& options, eng::Engine& engine, eng::AppConfig config, const RenderedRunHooks& hooks) {
    eng::RegisterRenderComponents();
    const RenderMode mode = RenderModeFor(options);

#if !defined(__EMSCRIPTEN__)  // the browser's heap is one block that never goes back
    if (mode == RenderMode::Window) {
        // The GL driver's per-frame working memory (a few hundred kB to MBs) would otherwise go back
        // to the system and come back as fresh pages every frame: keep it, and keep such blocks in
        // the heap rather than in mappings of their own.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_TOP_PAD, 64 << 20);
    }
#endif

    eng::PlatformConfig platformConfig;
    platformConfig.title = GAME_TITLE;
    // A phone's size on a desktop, for measurements and pictures: QK_WINDOW_SIZE=1080x1920.
    if (const char* size = std::getenv("QK_WINDOW_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192) {
            platformConfig.width = w;
            platformConfig.height = h;
        } else {
            eng::Log::WarningF("QK_WINDOW_SIZE '{}' is not WIDTHxHEIGHT; the default size is used", size);
        }
    }
    std::unique_ptr<eng::Platform> platform;
    if (mode == RenderMode::Headless) {
        platform = std::make_unique<eng::HeadlessPlatform>();
    } else {
        platformConfig.offscreen = mode == RenderMode::Offscreen;
#if defined(__EMSCRIPTEN__)
        platform = std::make_unique<eng::WebPlatform>();
#else
        platform = std::make_unique<eng::SdlPlatform>();
#endif
    }
    if (!platform->Init(platformConfig)) {
        if (mode == RenderMode::Offscreen) {
            std::fprintf(stderr, "quiverkeep: offscreen rendering is unavailable (no GL context over EGL)\n");
        } else {
            std::fprintf(stderr, "quiverkeep: cannot open a window (is there a display?); "
                                 "use --headless, or --screenshot FILE to render offscreen\n");
        }
        return 1;
    }

    eng::Renderer renderer;
    eng::RendererConfig rendererConfig;
    // Pictures keep every pixel unless QK_RENDER_SCALE asks otherwise.
    if (mode == RenderMode::Offscreen) rendererConfig.renderScale = 1.0f;
    if (!renderer.Init(*platform, rendererConfig)) {
        std::fprintf(stderr, "quiverkeep: the renderer cannot start on this GL context\n");
        return 1;
    }
    std::optional<FrameClock> clock;
    if (mode == RenderMode::Window) clock.emplace(renderer, nullptr);
#if !defined(__EMSCRIPTEN__)  // the page shows its own loading line until the first frame
    if (mode == RenderMode::Window) {
        // The first drawn frame waits for its programs and the loading window (a tenth of a second
        // on software GL): until then the window is the loading screen's colour, not black.
        const auto& c = LOADING_BACKGROUND;
        renderer.ClearWindow(platform->DrawableSize(), {c[0], c[1], c[2], c[3]});
        platform->SwapBuffers();
        clock->Presented();
    }
#endif
    // Only a player at the window hears the game; the other modes keep the null driver's record.
    eng::Audio::Start(mode == RenderMode::Window ? eng::AudioBackend::Device : eng::AudioBackend::Null);

    eng::RenderSystem renderSystem(renderer, *platform);
    renderSystem.Attach(engine);
    // Headless frames prepare nothing but the last one, whose figures the state dump at exit reports.
    renderSystem.SetPrepareOnDemand(mode == RenderMode::Headless);
    eng::RenderHost platformHost(*platform, renderer);
    platformHost.SetScreenshotPrefix(GAME_FOLDER);
    ChainedHost host(platformHost, hooks.input, clock ? &*clock : nullptr);

    if (mode == RenderMode::Window) {
        config.fixedStep = false;
#if defined(__EMSCRIPTEN__)
        config.hostPaced = true;
#endif
    } else {
        config.fixedStep = true;
    }
    if (mode == RenderMode::Offscreen) {
        // The picture is taken at --at game seconds, unless another limit comes first.
        // There is always at least one frame to take, so --at 0 is the first one.
        const double at = options.screenshotAt;
        if (at > 0.0) {
            if (config.maxSeconds <= 0.0 || config.maxSeconds > at) config.maxSeconds = at;
        } else {
            config.maxSeconds = -1.0;
            config.maxFrames = 1;
        }
        if (config.maxFrames == 0) config.maxFrames = 1;
    }

    // Software GL makes every drawn frame expensive and an offscreen run keeps only its last, so
    // the frames before it are prepared and counted but not drawn.
    int frameSystem = 0;
    std::int64_t frame = 0;
    const std::int64_t lastFrame = mode == RenderMode::Offscreen ? FramesUntilStop(config) : 0;
    if (mode == RenderMode::Offscreen) {
        frameSystem = engine.AddSystem(
            eng::FramePhase::Render, [&] { renderer.SetDrawOnGpu(++frame >= lastFrame); }, "RenderedRun.Offscreen");
    }

    const bool headlessLimit = mode == RenderMode::Headless && (config.maxFrames >= 0 || config.maxSeconds > 0.0);
    const std::int64_t headlessLast = headlessLimit ? FramesUntilStop(config) : 0;
    if (headlessLimit) {
        frameSystem = engine.AddSystem(
            eng::FramePhase::Input, [&] { if (++frame >= headlessLast) renderSystem.SetPrepareOnDemand(false); },
            "RenderedRun.HeadlessLastFrame");
    }

    eng::Application application(engine, config);
    application.SetHost(&host);
    int clockSystem = 0;
    if (clock) {
        clock->SetApplication(&application);
        clockSystem = engine.AddSystem(eng::FramePhase::Input, [&] { clock->Started(); }, "RenderedRun.FrameClock");
    }
    if (hooks.platformReady) hooks.platformReady(*platform, application);
    if (hooks.configure) hooks.configure(application);
#if defined(__EMSCRIPTEN__)
    if (mode == RenderMode::Window)
        RunInBrowser(static_cast<eng::WebPlatform&>(*platform), application, platformHost, engine);
#endif
    const int code = application.Run();
    if (frameSystem) engine.RemoveSystem(frameSystem);
    if (clockSystem) engine.RemoveSystem(clockSystem);

    int result = code;
    if (mode == RenderMode::Offscreen && frame < lastFrame) {
        // Stopped early (a script or goal ended the run): draw the scene as it was left.
        eng::Log::Warning("screenshot: the run ended before --at; drawing the final scene once more");
        renderer.SetDrawOnGpu(true);
        renderSystem.Collect();
        renderSystem.Draw();
    }
    if (mode == RenderMode::Offscreen) {
        if (!renderer.SavePng(options.screenshotFile)) {
            std::fprintf(stderr, "quiverkeep: could not write the screenshot %s\n", options.screenshotFile.c_str());
            result = 1;
        } else {
            const eng::RenderStats& stats = renderSystem.LastStats();
            eng::Log::InfoF("screenshot {} at {:.2f} s: {} draw calls, {} triangles", options.screenshotFile,
                            application.Seconds(), stats.drawCalls, stats.triangles);
        }
        if (!options.textAreasFile.empty() &&
            !WriteTextAreas(engine.scene(), eng::Input::screenSize(), options.textAreasFile)) {
            std::fprintf(stderr, "quiverkeep: could not write the text areas %s\n", options.textAreasFile.c_str());
            result = 1;
        }
    }
    // Ended before its last frame (or had none): the figures are those of the scene as it was left.
    if (renderSystem.PreparesOnDemand()) renderSystem.PrepareNow();
    renderSystem.Detach();
    renderer.Shutdown();
    eng::Audio::Shutdown();
    platform->Shutdown();
    return result;
}

}  // namespace app
