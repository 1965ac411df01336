// A run of UI triangles drawn with one call: same image texture, same clip rectangle.
#pragma once

#include <cstdint>

#include "engine/render/ui_draw/Rect.h"
#include "engine/render/RenderHandle.h"

namespace eng {

struct UiBatch {
    TextureId texture;  // none: nothing in the batch samples an image
    bool clipped = false;
    Rect clip;  // pixels, top-left origin
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

}  // namespace eng
