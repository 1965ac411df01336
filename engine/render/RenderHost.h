// The platform's side of the run loop for rendered runs: before each frame it turns window events
// into engine input (pointer and fingers as touches, wheel as zoom, back, focus, quit, resizes);
// after each frame it presents and writes a screenshot when F12 asked for one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace eng {

class RenderHost : public AppHost {
public:
    RenderHost(Platform& platform, Renderer& renderer);
    ~RenderHost();
    RenderHost(const RenderHost&) = delete;
    RenderHost& operator=(const RenderHost&) = delete;

    // On a software rasterizer the swap waits for every pixel of the frame. Deferred, a frame is only
    // flushed when it ends (the raster threads start on it) and swapped when the next one is about to
    // draw, so its pixels are worked on while the main thread simulates the next: one frame more of
    // latency for a frame time near the larger of the two instead of their sum. The first frame is
    // always shown at once. Off by default: measured on llvmpipe it gained no frame rate (the raster
    // threads are the bottleneck where the budget is missed) and cost a 540x960 battle about 7
    // core-ms a frame more.
    void SetDeferredSwaps(bool on) { deferSwaps = on; }
    bool DeferredSwaps() const { return deferSwaps; }

    // Where F12 screenshots go; the current directory unless set.
    void SetScreenshotFolder(std::filesystem::path folder) { screenshotFolder = std::move(folder); }
    // Files are named <prefix>-<date>-<time>.png; the game gives its own name.
    void SetScreenshotPrefix(std::string prefix) { screenshotPrefix = std::move(prefix); }
    const std::filesystem::path& LastScreenshot() const { return lastScreenshot; }
    // On (the default), the frame an F12 picture is taken of draws its scene at full resolution;
    // off, the picture shows the frame as the player sees it.
    void SetScreenshotsAtFullScale(bool on) { screenshotsAtFullScale = on; }

    bool PollEvents(Engine& engine) override { return PollEvents(engine, {}); }
    // `more` runs after the platform's events and before the frame's input state is built: another
    // input source (a script) queues into eng::Input there. False from it ends the run too.
    bool PollEvents(Engine& engine, const std::function<bool()>& more);
    void Present(Engine& engine) override;
    // Shows a flushed frame still waiting for its swap; for a caller about to stop drawing.
    void SwapPending();

    // Applies one platform event; false for a quit. Public so tests can feed events directly.
    bool Apply(const PlatformEvent& event, Engine& engine);

private:
    Platform& platform;
    Renderer& renderer;
    std::vector<PlatformEvent> events;
    std::filesystem::path screenshotFolder;
    std::string screenshotPrefix = "screenshot";
    std::filesystem::path lastScreenshot;
    bool screenshotPending = false;
    bool screenshotsAtFullScale = true;
    bool deferSwaps = false;
    bool swapPending = false;
    bool drawing = false;  // this frame has issued its draws
    bool shownOnce = false;
    bool focused = true;
};

}  // namespace eng
