// A short freeze of game time on a meaningful hit (a boss falling), so the blow lands with weight. It
// sits with the frame's timers since every longer pause (the advertisement panel) takes it over.
#pragma once

#include "frame/Singleton.h"

class HitStop : public Singleton<HitStop> {
public:
    static constexpr float BOSS_KILL_SECONDS = 0.06f;

    // Freezes scaled time for `seconds` of real time; a freeze under way only ever gets longer.
    void Begin(float seconds);
    // Real (unscaled) frame time; ends the freeze once it has run.
    void Tick(float unscaledDeltaTime);
    // Ends a freeze under way without touching the scale, for a longer pause taking over; returns the
    // scale to come back to afterwards (the current one when no freeze runs).
    float TakeOver();
    bool Active() const { return left_ > 0.f; }
    float Left() const { return left_; }

private:
    float left_ = 0.f;
    float resumeScale_ = 1.f;
};
