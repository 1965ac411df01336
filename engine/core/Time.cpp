#include "engine/core/Time.h"

namespace eng {

void Time::Advance(float unscaledDt) {
    s_.unscaledDeltaTime = unscaledDt;
    s_.deltaTime = unscaledDt * s_.timeScale;
    s_.unscaledTime += unscaledDt;
    s_.time += s_.deltaTime;
    ++s_.frameCount;
}

void Time::Reset() { s_ = TimeState{}; }

}  // namespace eng
