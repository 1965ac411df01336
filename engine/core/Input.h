// Touches and pointer as the game reads them; positions in pixels, origin bottom-left.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};
    Vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    int id;
    Vec2 pos;
    TouchPhase phase;
};

struct InputState {
    std::vector<Touch> touches;
    std::vector<InputEvent> queue;
    Vec2 pointer{0.f};
    Vec2 screen{540.f, 960.f};
    bool down = false, held = false, up = false;
    // The finger that presses as the mouse's button 0 does, while it is down (-1: none).
    int primaryFinger = -1;
    float zoomDelta = 0.f, pendingZoom = 0.f;
    bool back = false, pendingBack = false;
};

class Input {
public:
    static int touchCount() { return static_cast<int>(s_.touches.size()); }
    static const Touch& GetTouch(int i) { return s_.touches[static_cast<size_t>(i)]; }
    // Touch 0 doubles as mouse button 0.
    static bool GetMouseButtonDown(int button) { return button == 0 && s_.down; }
    static bool GetMouseButton(int button) { return button == 0 && s_.held; }
    static bool GetMouseButtonUp(int button) { return button == 0 && s_.up; }
    static Vec2 mousePosition() { return s_.pointer; }
    static float zoomDelta() { return s_.zoomDelta; }
    static bool backPressed() { return s_.back; }
    static Vec2 screenSize() { return s_.screen; }
    static int screenWidth() { return static_cast<int>(s_.screen.x); }
    static int screenHeight() { return static_cast<int>(s_.screen.y); }

    // Feeding, from the platform or an input script. Positions are window pixels, origin top-left.
    static void SetScreenSize(int width, int height) { s_.screen = Vec2(float(width), float(height)); }
    static void QueuePointer(int id, float x, float y, TouchPhase phase);
    static void QueueWheel(float delta) { s_.pendingZoom += delta; }
    static void QueueBack() { s_.pendingBack = true; }
    // Turns queued events into this frame's state; one press or release per finger per frame.
    static void BeginFrame();
    static void Reset() { s_ = InputState{}; }
    // What is queued for the coming frame, for a recorder; positions in pixels, origin bottom-left.
    static const std::vector<InputEvent>& queued() { return s_.queue; }
    static float queuedZoom() { return s_.pendingZoom; }

private:
    static inline InputState s_{};
};

}  // namespace eng
