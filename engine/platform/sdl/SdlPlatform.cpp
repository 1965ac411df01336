// SDL platform: window and context creation with fallbacks, event pumping, buffer swaps.
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>
#include "engine/platform/GlApi.h"

#include "engine/core/Log.h"
#include "engine/platform/Vibration.h"

namespace eng {
namespace {

// Brings up SDL video with one window and one GL context, turns SDL's event queue into engine
// events and takes everything down again. Init runs Shutdown first, starts the video and event
// subsystems, lets CreateContext try two kinds of context in turn and, unless offscreen, looks for
// a rumble device to drive Vibration. Shutdown undoes whatever was reached, judging by haptic,
// context, window and videoStarted, so it serves failed starts, repeated Init calls and the
// destructor alike. The size methods return zero without a window and feed GameRect, which the
// event translator receives along with both sizes.
struct ContextRequest {
    bool gles;
    int major;
    int minor;
};

void SetContextAttributes(const ContextRequest& request) {
    // Attributes are global to SDL and outlive a failed attempt, so the second request starts from
    // the defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        request.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own depth-buffered target, so the window needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

void SdlPlatform::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }

SdlPlatform::~SdlPlatform() { Shutdown(); }

bool SdlPlatform::Init(const PlatformConfig& config) {
    // Releases an earlier run before its flags are overwritten: Shutdown needs the old offscreen
    // value to know whether to reset the driver hint.
    Shutdown();
    offscreen = config.offscreen;
    maxAspect = config.maxAspect;
    if (offscreen) {
        // Override so a stray SDL_VIDEODRIVER in the environment cannot pull us onto a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // Touch and mouse stay separate streams; we do not want SDL's synthetic copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL turns SIGINT and SIGTERM into a quit event only where nobody handles them: the game's own
    // handlers (eng::QuitSignal, installed before the platform) stay.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::ErrorF("platform: SDL video init failed: {}", SDL_GetError());
        if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return false;
    }
    // Set before CreateContext so that the Shutdown on its failure path also quits the subsystems
    // just started.
    videoStarted = true;
    if (!CreateContext(config)) {
        Shutdown();
        return false;
    }
    const glm::ivec2 d = OutputSize();
    Log::InfoF("platform: {} on '{}' video, drawable {}x{}", description, SDL_GetCurrentVideoDriver(),
                      d.x, d.y);
    if (!offscreen) OpenVibration();
    return true;
}

// Needs the haptic subsystem only while a device is held. With no usable device it quits the
// subsystem itself, because CloseVibration returns early when haptic is null.
void SdlPlatform::OpenVibration() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::InfoF("platform: no vibration ({})", SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumHaptics() && !haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // The tests run left to right: a device must open and support rumble before rumble is
        // initialised, and SDL needs that initialisation before any rumble can play. A device that
        // opens but fails a later test is closed below.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptic = h;
            Log::InfoF("platform: vibration through '{}'", SDL_HapticName(i) ? SDL_HapticName(i) : "?");
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    if (!haptic) {
        Log::Info("platform: no vibration device; the vibration switch does nothing here");
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        return;
    }
    // The driver keeps a raw copy of the device handle, so it must be removed before the device is
    // closed.
    Vibration::SetDriver([h = static_cast<SDL_Haptic*>(haptic)](float strength, int ms) {
        SDL_HapticRumblePlay(h, strength, static_cast<Uint32>(ms));
    });
}

void SdlPlatform::CloseVibration() {
    if (!haptic) return;
    // Comes before the close, or a vibration request could reach a closed device through the
    // captured handle.
    Vibration::SetDriver(nullptr);
    SDL_HapticClose(static_cast<SDL_Haptic*>(haptic));
    haptic = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlPlatform::CreateContext(const PlatformConfig& config) {
    // Core 3.3 is what the shaders are written for; ES 3.0 is the same language with a different header.
    const ContextRequest desktop{false, 3, 3};
    const ContextRequest es{true, 3, 0};
    // The preferred kind goes first and the other is the fallback: with preferGles the order is ES
    // 3.0, then core 3.3.
    const ContextRequest order[2] = {config.preferGles ? es : desktop, config.preferGles ? desktop : es};

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!offscreen) flags |= SDL_WINDOW_RESIZABLE;
    // A zero or negative size falls back to a portrait 540x960, for width and height separately.
    const int w = config.width > 0 ? config.width : 540;
    const int h = config.height > 0 ? config.height : 960;

    for (const ContextRequest& request : order) {
        SetContextAttributes(request);
        // The window's EGL/GLX config depends on the attributes, so each attempt gets a new window.
        window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      flags));
        if (!window) {
            Log::WarningF("platform: window creation failed: {}", SDL_GetError());
            continue;
        }
        context = SDL_GL_CreateContext(window.get());
        if (!context) {
            Log::WarningF("platform: {} {}.{} context refused: {}", request.gles ? "GLES" : "GL core",
                                 request.major, request.minor, SDL_GetError());
            window.reset();
            continue;
        }
        SDL_GL_MakeCurrent(window.get(), context);
        // Small enough for a laptop screen split in two, large enough to keep buttons usable.
        if (!offscreen) SDL_SetWindowMinimumSize(window.get(), 270, 480);
        // Taken from the context actually obtained, not from the request, since the version limit
        // below depends on it.
        gles = !GlIsDesktop();
        const int version = GlVersion();
        // Versions compare as two digits: ES 3.0 passes as 30, while a desktop 3.2 context gives
        // 32 and is turned down.
        if (gles ? version < 30 : version < 33) {
            Log::WarningF("platform: context version {} too old", version);
            // The context goes before its window, and both members end up null, so a rejected last
            // attempt leaves HasGL false.
            SDL_GL_DeleteContext(context);
            context = nullptr;
            window.reset();
            continue;
        }
        const char* versionText = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const std::string rendererText = GlRendererName();
        description = std::string(versionText ? versionText : "?") + " / " + (rendererText.empty() ? "?" : rendererText);
        // Vsync is pointless offscreen and some EGL pbuffers reject it.
        if (SDL_GL_SetSwapInterval(config.vsync && !offscreen ? 1 : 0) != 0 && config.vsync && !offscreen) {
            Log::WarningF("platform: vsync unavailable: {}", SDL_GetError());
        }
        return true;
    }
    Log::ErrorF("platform: no usable GL context ({} video)",
                       SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no");
    return false;
}

void SdlPlatform::SetScreenSaverEnabled(bool enabled) {
    Platform::SetScreenSaverEnabled(enabled);
    if (enabled) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

// Returns 0 when the rate is unknown. Without a window, or when SDL cannot tell which display
// holds it, the first display is asked.
int SdlPlatform::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window.get()) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

SdlViewMetrics SdlPlatform::Metrics() const { return {WindowSize(), OutputSize(), GameRect()}; }

// Works in output pixels, not window units. DrawableSize and DrawableOffset are the two halves of
// this rectangle, so it follows the window's size without any stored state.
PixelRect SdlPlatform::GameRect() const { return PortraitFit(OutputSize(), maxAspect); }

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    if (!videoStarted) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Metrics are read again for each event, so a size change seen while the queue drains
        // applies to the events after it.
        translator.Translate(event, Metrics(), out);
    }
}

void SdlPlatform::SwapBuffers() {
    if (window && context) SDL_GL_SwapWindow(window.get());
}

// Physical pixels, which differ from WindowSize on high-DPI displays: at a scale of 2, a 540x960
// window can have a 1080x1920 drawable.
glm::ivec2 SdlPlatform::OutputSize() const {
    if (!window) return {0, 0};
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window.get(), &w, &h);
    return {w, h};
}

glm::ivec2 SdlPlatform::WindowSize() const {
    if (!window) return {0, 0};
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    return {w, h};
}

void SdlPlatform::Shutdown() {
    CloseVibration();
    if (context) {
        // The context is detached and deleted while its window still exists; the window goes next
        // and the video subsystem last.
        SDL_GL_MakeCurrent(window.get(), nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    window.reset();
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted = false;
    }
    if (offscreen) {
        // The hint was set with override priority and would otherwise force the offscreen driver
        // on a later Init that wants a real window.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        offscreen = false;
    }
    gles = false;
    description.clear();
}

}  // namespace eng
