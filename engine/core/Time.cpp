#include "engine/core/Time.h"

#include <cmath>

namespace eng {

void Time::Advance(float unscaledDt) {
    // A clock hiccup must not run the game backwards or poison every total.
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.f) unscaledDt = 0.f;
    s_.unscaledDeltaTime = unscaledDt;
    s_.deltaTime = unscaledDt * s_.timeScale;
    s_.unscaledTime += unscaledDt;
    s_.time += s_.deltaTime;
    ++s_.frameCount;
}

void Time::Reset() { s_ = TimeState{}; }

}  // namespace eng
