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
    std::vector<int> changed;
    std::vector<InputEvent> later;
    for (const InputEvent& e : s_.queue) {
        bool edge = e.phase == TouchPhase::Began || e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
        if (std::find(changed.begin(), changed.end(), e.id) != changed.end()) {
            later.push_back(e);  // a second press/release in one frame waits for the next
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
        if (e.id == 0) {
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
