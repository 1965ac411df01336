// Renderer start-up options.
#pragma once

namespace eng {

struct RendererConfig {
    // Clamped to what the GL offers; 0 turns multisampling off. AUTO_MSAA picks by driver: none on a
    // software rasterizer, where it doubles the frame, 4 on hardware; the QK_MSAA variable overrides it.
    static constexpr int AUTO_MSAA = -1;
    int msaaSamples = AUTO_MSAA;
    bool loadDefaultFonts = true;
    // The 3D scene's share of the window's resolution. AUTO_SCALE follows the frame budget, starting
    // at 1 on hardware and lower on a software rasterizer for large windows; FOLLOW_BUDGET follows it
    // from 1 on any driver; a value in [0.5, 1] is kept. QK_RENDER_SCALE ("auto" or a number)
    // overrides it.
    static constexpr float AUTO_SCALE = -1.0f;
    static constexpr float FOLLOW_BUDGET = 0.0f;
    float renderScale = AUTO_SCALE;
};

}  // namespace eng
