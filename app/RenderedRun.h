// The run loop with a platform and a renderer around the engine, for every mode of the binary:
//   window     an SDL window (vsync, measured steps at the target rate), until quit or a limit
//   offscreen  --screenshot FILE [--at S]: real GL with no display, fixed steps until S game
//              seconds, then the last frame is written as a PNG
//   headless   --headless: no window, the null renderer (draw-call counts still exist), fixed steps
// In each the render components are registered, the render system is attached to the engine and
// eng::Input is fed once per frame before the frame runs.
#pragma once

#include <functional>

#include "app/CommandLine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace app {

enum class RenderMode { Window, Offscreen, Headless };

RenderMode RenderModeFor(const Options& options);

struct RenderedRunHooks {
    // Called once the application exists and before the first frame: stop conditions and the like.
    std::function<void(eng::Application&)> configure;
    // Called just before `configure`, with the platform the run is on (screen settings).
    std::function<void(eng::Platform&, eng::Application&)> platformReady;
    // Scripted or autoplay input: its PollEvents runs every frame after the platform's events and
    // before this frame's input state is built (so it queues into eng::Input and must not call
    // Input::BeginFrame itself); its Present runs after the frame is shown. Not owned.
    eng::AppHost* input = nullptr;
};

// Runs the engine in the options' mode; returns the process exit code (0, or 1 when the window or
// the offscreen context cannot be created or the screenshot cannot be written).
int RunRendered(const Options& options, eng::Engine& engine, eng::AppConfig config, const RenderedRunHooks& hooks = {});

}  // namespace app
