// The window/context/input seam: SDL on real devices, a headless stand-in for tests and soak runs.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "engine/platform/PlatformConfig.h"
#include "engine/platform/PlatformEvent.h"

namespace eng {

class Platform {
public:
    virtual ~Platform() = default;

    virtual bool Init(const PlatformConfig& config) = 0;
    // Appends what happened since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual void SwapBuffers() = 0;
    // Pixels the game draws into: the portrait area of the window (see PortraitFit).
    virtual glm::ivec2 DrawableSize() const = 0;
    // The whole window in pixels and where the game area sits in it (top-left origin); the bars
    // beside a window wider than portrait are the difference.
    virtual glm::ivec2 OutputSize() const { return DrawableSize(); }
    virtual glm::ivec2 DrawableOffset() const { return {0, 0}; }
    // Size in the window system's units (smaller than the drawable on high-DPI screens).
    virtual glm::ivec2 WindowSize() const = 0;
    // True when a GL context is current on this thread.
    virtual bool HasGL() const = 0;
    // True when that context is OpenGL ES rather than desktop core profile.
    virtual bool IsGles() const { return false; }
    // True when no display shows the frames: they are only read back.
    virtual bool IsOffscreen() const { return false; }
    // Whether the display may dim and sleep while the game runs (a game wants it awake).
    virtual void SetScreenSaverEnabled(bool enabled) { screenSaverEnabled_ = enabled; }
    bool ScreenSaverEnabled() const { return screenSaverEnabled_; }
    // The display's refresh rate in Hz; 0 when the platform cannot tell.
    virtual int DisplayRefreshRate() const { return 0; }
    virtual void Shutdown() = 0;

private:
    bool screenSaverEnabled_ = true;
};

}  // namespace eng
