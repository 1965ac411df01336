// How the game asks for its window and GL context.
#pragma once

#include <string>

namespace eng {

struct PlatformConfig {
    int width = 540;
    int height = 960;
    std::string title;  // the game names its window
    // Real GL rendering with no display (SDL's offscreen driver over EGL); used for screenshots and CI.
    bool offscreen = false;
    // Ask for OpenGL ES 3.0 first, as a phone would get; desktop falls back to it on its own when
    // a 3.3 core context is refused.
    bool preferGles = false;
    bool vsync = true;
    // Widest width/height the game area may take; a wider window gets bars at the sides, so the
    // layout stays portrait whatever the window does (0.75 is a tablet held upright).
    float maxAspect = 0.75f;
};

}  // namespace eng
