#include "engine/platform/web/WebPlatform.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

WebPlatform* current = nullptr;
bool pageVisible = true;

struct Loop {
    std::function<bool()> frame;
    std::function<int()> targetRate;
    int interval = 1;
    bool shown = false;
};

// A cap below the display's rate is every n-th animation frame.
int IntervalFor(int targetRate) {
    if (targetRate <= 0 || targetRate >= 60) return 1;
    return std::max(1, static_cast<int>(std::lround(60.0 / targetRate)));
}

void LoopStep(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (!loop->frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (!loop->shown) {
        // The page takes its loading line away once there is a picture to see.
        loop->shown = true;
        EM_ASM({ if (Module.qkFirstFrame) Module.qkFirstFrame(); });
    }
    if (const int interval = IntervalFor(loop->targetRate ? loop->targetRate() : 0); interval != loop->interval) {
        loop->interval = interval;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    }
}

}  // namespace

WebPlatform::WebPlatform() { current = this; }

WebPlatform::~WebPlatform() {
    if (current == this) current = nullptr;
}

bool WebPlatform::Init(const PlatformConfig& config) {
    // The page sizes the canvas with CSS; SDL takes that size times devicePixelRatio.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    PlatformConfig web = config;
    web.offscreen = false;
    web.preferGles = true;
    web.vsync = false;  // the animation frames pace the loop; SDL cannot set that before the loop runs
    if (!sdl.Init(web)) return false;
    Log::InfoF("platform: browser canvas {}x{} at {:.2f} device pixels per CSS pixel", OutputSize().x, OutputSize().y,
               emscripten_get_device_pixel_ratio());
    return true;
}

void WebPlatform::SetVisibilityHandler(std::function<void(bool)> handler) { visibility = std::move(handler); }

void WebPlatform::PageVisibility(bool visible) {
    // visibilitychange and pagehide both arrive when a tab closes: one save is enough.
    if (visible == pageVisible) return;
    pageVisible = visible;
    if (current && current->visibility) current->visibility(visible);
}

// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

void WebPlatform::RunLoop(std::function<bool()> frame, std::function<int()> targetRate) {
    // Lives as long as the page: the loop never returns to its caller.
    auto* loop = new Loop{std::move(frame), std::move(targetRate)};
    // Leaving main unwinds the stack pointer to main's level, but the objects of the run stay in
    // the frames above it (the game lives in them). Every later entry from the page (frames,
    // events, the page's hooks) therefore starts below this point, never over them.
    const auto below = static_cast<std::uintptr_t>(emscripten_stack_get_current()) - 1024;
    EM_ASM({
        const below = $0;
        Module.preMainLoop = function() { stackRestore(below); Module.qkFrames = (Module.qkFrames || 0) + 1; };
        Promise.resolve().then(function() { stackRestore(below); });
    }, below);
    emscripten_set_main_loop_arg(LoopStep, loop, 0, 1);
    __builtin_unreachable();
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void qk_page_visible(int visible) { eng::WebPlatform::PageVisibility(visible != 0); }
