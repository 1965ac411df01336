// Renderer start-up options.
#pragma once

namespace eng {

struct RendererConfig {
    int msaaSamples = 4;  // clamped to what the GL offers; 0 turns multisampling off
    bool loadDefaultFonts = true;
};

}  // namespace eng
