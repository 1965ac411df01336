/*
 * Chooses the scale the scene is drawn at from measured frame times. Update gathers a full window
 * of them, then moves at most one place along STEPS, where a higher index means a smaller scale.
 * One bad window is enough to go down, while going up takes several calm ones in a row. Parsing a
 * scale from text is separate and touches no controller state.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

RenderScaleController::RenderScaleController(float start) { Reset(start); }

// STEPS runs downwards, so the first match is the largest that fits: 0.8 gives index 2 (0.75). The
// small tolerance absorbs float rounding, and anything below 0.5 gets the last index.
int RenderScaleController::StepAtOrBelow(float scale) {
    for (int i = 0; i < static_cast<int>(STEPS.size()); ++i) {
        if (STEPS[i] <= scale + 1e-4f) return i;
    }
    return static_cast<int>(STEPS.size()) - 1;
}

void RenderScaleController::Reset(float start) {
    step = StepAtOrBelow(start);
    count = 0;
    calm = 0;
}

float RenderScaleController::SoftwareStart(long long pixels) {
    if (pixels <= 0) return 1.0f;
    // Scale applies to both sides, hence the square root: 720x1280 has 1.78 times the reference
    // pixels, which gives 0.75.
    const double fit = std::clamp(std::sqrt(540.0 * 960.0 / static_cast<double>(pixels)), 0.5, 1.0);
    // The nearest step: the budget corrects a start that was too high within half a second.
    float best = STEPS[0];
    for (const float s : STEPS) {
        if (std::abs(s - fit) < std::abs(best - fit)) best = s;
    }
    return best;
}

float RenderScaleController::Update(double busyMs, double budgetMs) {
    // Written as negated comparisons so that NaN is turned away too; such a frame does not enter
    // the window.
    if (!(budgetMs > 0.0) || !(busyMs >= 0.0)) return Scale();
    frames[count++] = busyMs;
    if (count < WINDOW) return Scale();
    count = 0;
    const int over = static_cast<int>(std::count_if(frames.begin(), frames.end(), [&](double t) { return t > budgetMs; }));
    std::array<double, WINDOW> sorted = frames;
    std::nth_element(sorted.begin(), sorted.begin() + WINDOW / 2, sorted.end());
    const double median = sorted[WINDOW / 2];
    const int last = static_cast<int>(STEPS.size()) - 1;
    // The median catches steady overload and the count catches stutter: 7 of 30 frames over budget
    // are enough even when the median is low.
    if (median > MISS * budgetMs || over >= WINDOW / 4) {
        calm = 0;
        if (step < last) ++step;
        return Scale();
    }
    if (step == 0) return Scale();
    // The scene's pixels go with the square of the scale; the rest of the frame does not shrink, so
    // the estimate errs high.
    const double grow = static_cast<double>(STEPS[step - 1]) / static_cast<double>(STEPS[step]);
    // From 0.75 up to 0.875 the factor is 1.36, so a median of 8 ms is judged as 10.9 ms, which
    // fits under 72% of a 16.7 ms budget (12 ms).
    if (median * grow * grow < ROOM * budgetMs) {
        if (++calm >= CALM_WINDOWS) {
            calm = 0;
            --step;
        }
    } else {
        calm = 0;
    }
    return Scale();
}

std::optional<float> ParseRenderScale(std::string_view text) {
    if (text == "auto") return 0.0f;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number, so "0.75x" is refused, as is "1.5"; "0.3" is accepted and
    // raised to 0.5.
    if (ec != std::errc() || end != text.data() + text.size() || !(value > 0.0f) || value > 1.0f) return std::nullopt;
    return std::max(value, 0.5f);
}

}  // namespace eng
