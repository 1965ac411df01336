// Platform events into eng::Input and the engine; presenting and F12 screenshots.
#include "engine/render/RenderHost.h"

#include <chrono>
#include <ctime>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/BackKey.h"

namespace eng {
namespace {

TouchPhase ToTouchPhase(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down: return TouchPhase::Began;
        case PointerPhase::Move: return TouchPhase::Moved;
        case PointerPhase::Up: return TouchPhase::Ended;
    }
    return TouchPhase::Moved;
}

// <prefix>-<date>-<time>.png, with -2, -3, ... for more pictures in the same second.
std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, const std::string& prefix) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / fmt::format("{}-{}.png", prefix, stamp);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / fmt::format("{}-{}-{}.png", prefix, stamp, n);
    return file;
}

}  // namespace

RenderHost::RenderHost(Platform& p, Renderer& r) : platform(p), renderer(r) {
    const glm::ivec2 size = platform.DrawableSize();
    Input::SetScreenSize(size.x, size.y);
    renderer.SetBeforeDraw([this] {
        SwapPending();
        drawing = true;
    });
}

RenderHost::~RenderHost() {
    renderer.SetBeforeDraw({});
    SwapPending();
}

void RenderHost::SwapPending() {
    if (!swapPending) return;
    swapPending = false;
    platform.SwapBuffers();
}

bool RenderHost::Apply(const PlatformEvent& event, Engine& engine) {
    if (std::holds_alternative<QuitEvent>(event)) return false;
    if (const auto* f = std::get_if<FocusEvent>(&event)) {
        // Window systems repeat focus events; the game hears each change once.
        if (f->focused != focused) {
            focused = f->focused;
            engine.InjectFocus(focused);
        }
    } else if (const auto* r = std::get_if<ResizeEvent>(&event)) {
        Input::SetScreenSize(r->width, r->height);
    } else if (const auto* p = std::get_if<PointerEvent>(&event)) {
        Input::QueuePointer(p->touchId, p->x, p->y, ToTouchPhase(p->phase));
    } else if (const auto* w = std::get_if<WheelEvent>(&event)) {
        Input::QueueWheel(w->delta);
    } else if (std::holds_alternative<BackKeyEvent>(event)) {
        Input::QueueBack();
        BackKey::Press();
    } else if (std::holds_alternative<ScreenshotKeyEvent>(event)) {
        screenshotPending = true;
        if (screenshotsAtFullScale) renderer.DrawNextAtFullScale();
    }
    return true;
}

bool RenderHost::PollEvents(Engine& engine, const std::function<bool()>& more) {
    events.clear();
    platform.PollEvents(events);
    bool running = true;
    for (const PlatformEvent& e : events) running = Apply(e, engine) && running;
    if (more && !more()) running = false;
    // The size can change without an event (a display moving between scales).
    const glm::ivec2 size = platform.DrawableSize();
    if (size.x > 0 && size.y > 0) Input::SetScreenSize(size.x, size.y);
    // This host is the event pump, so it turns the queued events into this frame's input state.
    Input::BeginFrame();
    return running;
}

void RenderHost::Present(Engine&) {
    // A frame that was not drawn (offscreen runs skip all but their last) waits for one that is.
    if (screenshotPending && (renderer.DrewLastFrame() || !renderer.DrawsPixels())) {
        screenshotPending = false;
        const std::filesystem::path file = ScreenshotFile(screenshotFolder, screenshotPrefix);
        if (renderer.SavePng(file.string())) {
            lastScreenshot = file;
            Log::InfoF("screenshot saved to {}", file.string());
        } else {
            Log::ErrorF("screenshot could not be written to {}", file.string());
        }
    }
    const bool drew = std::exchange(drawing, false);
    // A frame that drew nothing shows the one still waiting.
    if (swapPending) {
        SwapPending();
        return;
    }
    if (deferSwaps && shownOnce && drew) {
        renderer.Flush();
        swapPending = true;
        return;
    }
    platform.SwapBuffers();
    shownOnce = true;
}

}  // namespace eng
