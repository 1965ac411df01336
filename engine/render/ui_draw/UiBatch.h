// A run of UI triangles drawn with one call: same image texture, same clip rectangle.
#pragma once

#include <cstdint>

#include "engine/render/ui_draw/Rect.h"
#include "engine/render/RenderHandle.h"

namespace eng {

// What a batch's quads need of the UI shader; the backend draws each batch with a build of the
// shader that leaves out the rest (a software rasterizer runs every branch for every pixel).
enum UiFeature : std::uint8_t {
    UI_TEXTURED = 1,  // samples its image
    UI_GLYPH = 2,     // distance-field text
    UI_SHAPE = 4,     // rounded rectangles, outlines, soft shadows
    UI_FILL = 8,      // a partial fill (bars, radial timers)
    UI_ALL_FEATURES = 15,
};

struct UiBatch {
    TextureId texture;  // none: nothing in the batch samples an image
    bool clipped = false;
    Rect clip;  // pixels, top-left origin
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint8_t features = 0;  // UiFeature bits of its quads
    float pixels = 0.0f;        // the screen area of its quads, summed
};

}  // namespace eng
