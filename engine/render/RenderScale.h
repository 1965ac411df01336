// How much of the window's resolution the 3D scene is drawn at. Pixel shading is most of a frame on a
// software rasterizer, and a phone-sized window has four times the pixels of the one we develop
// with; the scene is drawn smaller and filtered up, the interface always at full size.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace eng {

// Follows the measured frame time: a step down when frames miss the budget, a step up only when the
// larger size would still fit with room to spare, and never twice within a short while, so the
// picture does not pump.
class RenderScaleController {
public:
    static constexpr std::array<float, 5> STEPS{1.0f, 0.875f, 0.75f, 0.625f, 0.5f};
    static constexpr int WINDOW = 30;  // frames judged together
    // Share of the budget above which a window of frames counts as missing it, and below which the
    // next step up (its frame time estimated by the pixel count) is taken.
    static constexpr double MISS = 0.92;
    static constexpr double ROOM = 0.72;
    static constexpr int CALM_WINDOWS = 3;  // windows with room in a row before a step up

    // Starts at the step nearest `start` (at or below it).
    explicit RenderScaleController(float start = 1.0f);

    // One frame's busy time (its work, not the limiter's sleep) against the frame interval; returns
    // the scale for the next frame.
    float Update(double busyMs, double budgetMs);
    float Scale() const { return STEPS[step]; }
    void Reset(float start);

    // The scale a software rasterizer starts at for a window of this many pixels: the step nearest
    // a 540x960 frame's worth, the most such a rasterizer holds 60 frames a second with.
    static float SoftwareStart(long long pixels);
    static int StepAtOrBelow(float scale);

private:
    int step = 0;
    std::array<double, WINDOW> frames{};
    int count = 0;
    int calm = 0;
};

// QK_RENDER_SCALE's text: "auto" gives 0 (follow the budget); a number in (0, 1] a fixed scale,
// raised to 0.5 at least. Nothing for text it cannot read.
std::optional<float> ParseRenderScale(std::string_view text);

}  // namespace eng
