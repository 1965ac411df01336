// Frame time as the game reads it: scaled and unscaled deltas, totals, time scale, frame count.
#pragma once

#include <cstdint>

namespace eng {

struct TimeState {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.f;
    std::int64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime() { return s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static double time() { return s_.time; }
    static double unscaledTime() { return s_.unscaledTime; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0.f ? 0.f : scale; }
    static std::int64_t frameCount() { return s_.frameCount; }

    // Called by the engine once per frame with the real (unscaled) frame time.
    static void Advance(float unscaledDt);
    static void Reset();

private:
    static inline TimeState s_{};
};

}  // namespace eng
