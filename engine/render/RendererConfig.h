// Renderer start-up options.
#pragma once

namespace eng {

struct RendererConfig {
    // Clamped to what the GL offers; 0 turns multisampling off. AUTO_MSAA picks by driver: none on a
    // software rasterizer, where it doubles the frame, 4 on hardware; the QK_MSAA variable overrides it.
    static constexpr int AUTO_MSAA = -1;
    int msaaSamples = AUTO_MSAA;
    bool loadDefaultFonts = true;
};

}  // namespace eng
