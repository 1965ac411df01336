#include "camera/ScreenShake.h"

#include <algorithm>
#include <cmath>

#include "frame/Effects.h"

void ScreenShake::Kick(float pixels, float seconds) {
    if (Effects::Reduced() || pixels <= 0.f || seconds <= 0.f) return;
    amplitude_ = std::min(MAX_PIXELS, Envelope() + pixels);
    duration_ = seconds;
    elapsed_ = 0.f;
}

eng::Vec2 ScreenShake::Tick(float deltaTime) {
    if (Active()) elapsed_ = std::min(duration_, elapsed_ + std::max(0.f, deltaTime));
    // Switched off mid-shake: stop at once.
    if (Effects::Reduced()) elapsed_ = duration_;
    return Offset();
}

float ScreenShake::Envelope() const {
    if (!Active()) return 0.f;
    const float left = 1.f - elapsed_ / duration_;
    return amplitude_ * left * left;  // fast at first, then settling
}

eng::Vec2 ScreenShake::Offset() const {
    const float e = Envelope();
    if (e <= 0.f) return eng::Vec2(0.f);
    // Two unrelated swings keep the motion from reading as a line; at the start both are at full.
    const float phase = elapsed_ * FREQUENCY * 6.2831853f;
    return eng::Vec2(e * std::cos(phase), e * std::cos(phase * 1.37f + 0.5f) * 0.8f);
}
