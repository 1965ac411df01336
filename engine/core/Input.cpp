#include "engine/core/Input.h"

#include <algorithm>

namespace eng {

void Input::QueuePointer(int id, float x, float y, TouchPhase phase) {
    s_.queue.push_back(InputEvent{id, Vec2(x, s_.screen.y - y), phase});
}

void Input::BeginFrame() {
    // Ended touches leave; the rest are stationary until an event moves them.
    std::erase_if(s_.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s_.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.f);
    }
    s_.down = s_.up = false;
    std::vector<int> changed, deferred;
    std::vector<InputEvent> later;
    auto has = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    for (const InputEvent& e : s_.queue) {
        bool edge = e.phase == TouchPhase::Began || e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
        // A second press/release of a finger in one frame waits for the next, and so does all that follows it;
        // moves after a press apply at once.
        if (has(deferred, e.id) || (edge && has(changed, e.id))) {
            if (!has(deferred, e.id)) deferred.push_back(e.id);
            later.push_back(e);
            continue;
        }
        auto it = std::find_if(s_.touches.begin(), s_.touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
        if (e.phase == TouchPhase::Began) {
            if (it == s_.touches.end()) {
                s_.touches.push_back(Touch{e.id, e.pos, Vec2(0.f), TouchPhase::Began});
            } else {
                it->position = e.pos;
                it->phase = TouchPhase::Began;
            }
        } else if (it != s_.touches.end()) {
            it->deltaPosition += e.pos - it->position;
            it->position = e.pos;
            if (edge || it->phase != TouchPhase::Began) it->phase = e.phase;
        }
        if (edge) changed.push_back(e.id);
        // The mouse (id 0), or on a touch screen the finger that went down while nothing pressed:
        // a tap presses what a click would, and the other fingers of a pinch press nothing.
        bool presses = e.id == 0 || e.id == s_.primaryFinger;
        if (!presses && e.phase == TouchPhase::Began && !s_.held && s_.primaryFinger < 0) {
            s_.primaryFinger = e.id;
            presses = true;
        }
        if (presses && edge && e.phase != TouchPhase::Began && e.id == s_.primaryFinger) s_.primaryFinger = -1;
        if (presses) {
            s_.pointer = e.pos;
            if (e.phase == TouchPhase::Began) {
                s_.down = true;
                s_.held = true;
            } else if (edge) {
                s_.up = true;
                s_.held = false;
            }
        }
    }
    s_.queue = std::move(later);
    s_.zoomDelta = s_.pendingZoom;
    s_.pendingZoom = 0.f;
    s_.back = s_.pendingBack;
    s_.pendingBack = false;
}

}  // namespace eng
