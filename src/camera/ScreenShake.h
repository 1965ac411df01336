// A small decaying shake of the picture, in screen pixels, on game time: the castle taking a blow.
#pragma once

#include "engine/core/Math.h"

class ScreenShake {
public:
    static constexpr float CASTLE_HIT_PIXELS = 8.f;
    static constexpr float CASTLE_HIT_SECONDS = 0.2f;
    // Blows in quick succession add up to no more than this.
    static constexpr float MAX_PIXELS = 16.f;
    static constexpr float FREQUENCY = 24.f;  // swings per second

    // Nothing while effects are reduced.
    void Kick(float pixels, float seconds);
    // Game seconds; returns the offset to show this frame.
    eng::Vec2 Tick(float deltaTime);
    eng::Vec2 Offset() const;
    // The largest offset the shake can still reach: the amplitude, shrinking to 0 over its time.
    float Envelope() const;
    bool Active() const { return elapsed_ < duration_; }

private:
    float amplitude_ = 0.f;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
};
