// What the platform reports each frame: window, focus, pointer and the few keys the game uses.
#pragma once

#include <variant>

namespace eng {

enum class PointerPhase { Down, Move, Up };

struct QuitEvent {};

struct FocusEvent {
    bool focused = true;
};

// Drawable size in pixels (what the renderer and the pointer coordinates use).
struct ResizeEvent {
    int width = 0;
    int height = 0;
};

// x, y in drawable pixels, origin top-left; equal to window pixels unless the display is high-DPI.
// Mouse button 0 is touch 0; real fingers get ids from 1 upwards while they are down.
struct PointerEvent {
    int touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
    PointerPhase phase = PointerPhase::Down;
};

// Positive when the wheel turns away from the user (zoom in).
struct WheelEvent {
    float delta = 0.0f;
};

struct BackKeyEvent {};
struct ScreenshotKeyEvent {};

using PlatformEvent = std::variant<QuitEvent, FocusEvent, ResizeEvent, PointerEvent, WheelEvent,
                                   BackKeyEvent, ScreenshotKeyEvent>;

}  // namespace eng
