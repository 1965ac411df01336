// Partial drawing of an image or panel: progress bars, cooldown dials.
#pragma once

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Horizontal uses Left/Right, Vertical uses Bottom/Top, Radial360 starts at any of the four.
enum class FillOrigin { Left, Right, Bottom, Top };

struct ImageFill {
    FillMethod method = FillMethod::None;
    float amount = 1.0f;  // 0..1
    FillOrigin origin = FillOrigin::Left;
    bool clockwise = true;  // radial only
};

}  // namespace eng
