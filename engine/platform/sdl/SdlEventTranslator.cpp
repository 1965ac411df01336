// SDL event translation, kept free of window state so it can be fed synthetic events in tests.
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace eng {
namespace {

// Scales window units to pixels, then shifts to the game area. With an 800-unit window, a
// 1600-pixel drawable and a game offset of 425, x = 300 becomes 600 and then 175. Points over the
// left bar come out negative; nothing is clamped. A window side of zero uses a factor of 1 to
// avoid dividing by zero.
glm::vec2 MouseToDrawable(int x, int y, const SdlViewMetrics& m) {
    const float sx = m.window.x > 0 ? static_cast<float>(m.drawable.x) / static_cast<float>(m.window.x) : 1.0f;
    const float sy = m.window.y > 0 ? static_cast<float>(m.drawable.y) / static_cast<float>(m.window.y) : 1.0f;
    return glm::vec2(static_cast<float>(x) * sx, static_cast<float>(y) * sy) - glm::vec2(m.game.offset);
}

// Fingers arrive as fractions of the window, so only the drawable size matters: 0.5 of 1600 pixels
// is 800, less the offset of 425 gives 375.
glm::vec2 FingerToDrawable(float x, float y, const SdlViewMetrics& m) {
    return glm::vec2(x * static_cast<float>(m.drawable.x), y * static_cast<float>(m.drawable.y)) -
           glm::vec2(m.game.offset);
}

}  // namespace

// The pointer goes into the vector, so it holds only until a finger is added or removed.
SdlEventTranslator::Finger* SdlEventTranslator::FindFinger(std::int64_t sdlId) {
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.sdlId == sdlId; });
    return it == fingers.end() ? nullptr : &*it;
}

// With ids 1 and 3 held, the next finger gets 2. The caller must first check that this finger is
// not already in the list, or it would be stored twice.
int SdlEventTranslator::AcquireTouchId(std::int64_t sdlId, glm::vec2 position) {
    // Lowest free id from 1: small stable numbers, and 0 stays the mouse's.
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.touchId == id; })) {
        ++id;
    }
    fingers.push_back({sdlId, id, position});
    return id;
}

// Appends zero or more platform events for one SDL event. Held pointers are remembered between
// calls, so every event must pass through the same translator, in order, for downs and ups to
// pair.
void SdlEventTranslator::Translate(const SDL_Event& event, const SdlViewMetrics& metrics,
                                   std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(QuitEvent{});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The Ups go out before the focus change, so drags have ended by the time the game
            // hears it lost focus. If a focus loss follows as well, the second release finds
            // nothing held.
            ReleaseAll(out);
            out.push_back(FocusEvent{false});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(FocusEvent{true});
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(FocusEvent{true});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseAll(out);
                    out.push_back(FocusEvent{false});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The size comes from metrics, not from the event, so the caller must refresh
                    // metrics before translating.
                    out.push_back(ResizeEvent{metrics.game.size.x, metrics.game.size.y});
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can synthesize mouse events from touches; skipping them here keeps one finger
            // from being reported as both touch 0 and its own id.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown = true;
            mousePosition = MouseToDrawable(event.button.x, event.button.y, metrics);
            out.push_back(PointerEvent{0, mousePosition.x, mousePosition.y, PointerPhase::Down});
            break;
        case SDL_MOUSEMOTION:
            // Hovering is not reported; a mouse moves only while its left button is held.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            mousePosition = MouseToDrawable(event.motion.x, event.motion.y, metrics);
            out.push_back(PointerEvent{0, mousePosition.x, mousePosition.y, PointerPhase::Move});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // After ReleaseAll has already sent the Up, the real button release arrives here and
            // is dropped, so touch 0 never gets two Ups for one Down.
            if (!mouseDown) break;
            mouseDown = false;
            mousePosition = MouseToDrawable(event.button.x, event.button.y, metrics);
            out.push_back(PointerEvent{0, mousePosition.x, mousePosition.y, PointerPhase::Up});
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // preciseY carries the fractional steps of smooth wheels and trackpads; when it is
            // zero the whole-step value is used.
            float delta = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            // Flipped scrolling reports the opposite sign, so negating it keeps positive as away
            // from the user.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta != 0.0f) out.push_back(WheelEvent{delta});
            break;
        }
        case SDL_FINGERDOWN: {
            // The mirror of the mouse check: touches synthesized from the mouse are skipped, as
            // the mouse cases already cover them.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const glm::vec2 p = FingerToDrawable(event.tfinger.x, event.tfinger.y, metrics);
            if (Finger* f = FindFinger(event.tfinger.fingerId)) {
                // A down for a finger we think is down means we missed its up; keep its id.
                f->lastPosition = p;
                out.push_back(PointerEvent{f->touchId, p.x, p.y, PointerPhase::Move});
                break;
            }
            const int id = AcquireTouchId(event.tfinger.fingerId, p);
            out.push_back(PointerEvent{id, p.x, p.y, PointerPhase::Down});
            break;
        }
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Finger* f = FindFinger(event.tfinger.fingerId);
            // Unknown fingers include those ended by ReleaseAll while still on the glass; they
            // stay silent until their next down.
            if (!f) break;
            f->lastPosition = FingerToDrawable(event.tfinger.x, event.tfinger.y, metrics);
            out.push_back(PointerEvent{f->touchId, f->lastPosition.x, f->lastPosition.y, PointerPhase::Move});
            break;
        }
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Finger* f = FindFinger(event.tfinger.fingerId);
            if (!f) break;
            const glm::vec2 p = FingerToDrawable(event.tfinger.x, event.tfinger.y, metrics);
            out.push_back(PointerEvent{f->touchId, p.x, p.y, PointerPhase::Up});
            // Erased last, because f points into this vector. Its touch id is then free for the
            // next finger.
            fingers.erase(fingers.begin() + (f - fingers.data()));
            break;
        }
        case SDL_KEYDOWN:
            // Holding a key makes SDL repeat the down event; only the first counts, so one long
            // press is one back action.
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                out.push_back(BackKeyEvent{});
            } else if (event.key.keysym.sym == SDLK_F12) {
                out.push_back(ScreenshotKeyEvent{});
            }
            break;
        default:
            break;
    }
}

// Uses the last known positions, since no event supplies new ones. Clearing the state makes a
// second call add nothing.
void SdlEventTranslator::ReleaseAll(std::vector<PlatformEvent>& out) {
    if (mouseDown) {
        mouseDown = false;
        out.push_back(PointerEvent{0, mousePosition.x, mousePosition.y, PointerPhase::Up});
    }
    for (const Finger& f : fingers) {
        out.push_back(PointerEvent{f.touchId, f.lastPosition.x, f.lastPosition.y, PointerPhase::Up});
    }
    fingers.clear();
}

}  // namespace eng
