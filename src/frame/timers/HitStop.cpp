#include "frame/timers/HitStop.h"

#include <algorithm>

#include "engine/core/Time.h"

void HitStop::Begin(float seconds) {
    if (seconds <= 0.f) return;
    if (!Active()) {
        // Already paused by someone else (the game hidden): nothing to freeze, nothing to restore.
        if (eng::Time::timeScale() == 0.f) return;
        resumeScale_ = eng::Time::timeScale();
    }
    left_ = std::max(left_, seconds);
    eng::Time::SetTimeScale(0.f);
}

void HitStop::Tick(float unscaledDeltaTime) {
    if (!Active()) return;
    left_ -= unscaledDeltaTime;
    if (left_ > 0.f) return;
    left_ = 0.f;
    // A scale someone set during the freeze wins over ours.
    if (eng::Time::timeScale() == 0.f) eng::Time::SetTimeScale(resumeScale_);
}

float HitStop::TakeOver() {
    if (!Active()) return eng::Time::timeScale();
    left_ = 0.f;
    return resumeScale_;
}
