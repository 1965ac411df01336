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
    // Pixels the renderer draws into.
    virtual glm::ivec2 DrawableSize() const = 0;
    // Size in the window system's units (smaller than the drawable on high-DPI screens).
    virtual glm::ivec2 WindowSize() const = 0;
    // True when a GL context is current on this thread.
    virtual bool HasGL() const = 0;
    // True when that context is OpenGL ES rather than desktop core profile.
    virtual bool IsGles() const { return false; }
    virtual void Shutdown() = 0;
};

}  // namespace eng
