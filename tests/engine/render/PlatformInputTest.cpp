// Window events into platform events, fed with synthetic SDL events: the mouse as touch 0, fingers
// with small ids, high-DPI and side-bar offsets, focus loss releasing held pointers, the game's keys.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/PortraitFit.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "NamedCase.h"

namespace eng {
namespace {

using testing_names::PrintTo;

// Builds SDL events by hand, runs them through SdlEventTranslator and compares the platform events
// that come out with an expected list. Small helpers fill in an otherwise zeroed SDL_Event, and a
// table pairs sequences of them with view metrics and expected results. One parameterised test
// plays a row through a single translator, which remembers held pointers, so the order within a
// row matters. Same compares two events, and Describe prints the output on a mismatch. A last test
// checks the PortraitFit arithmetic that the wide metrics are built from.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, not as pixels like the mouse. With the
// default metrics the point (0.5, 0.5) has to come out as (270, 480), and (0.1, 0.1) as (54, 96).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Sets both the whole-step and the fractional amount, because the translator chooses between them:
// (1, 0.5) gives 0.5, while (2, 0.0) falls back to 2. A flipped direction negates the result.
SDL_Event Wheel(int y, float precise, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.preciseY = precise;
    e.wheel.direction = direction;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A 540x960 window on a 2x display: events in window units, pixels twice that.
const SdlViewMetrics HIDPI{{540, 960}, {1080, 1920}, {{0, 0}, {1080, 1920}}};
// A landscape window, game area in the middle.
const SdlViewMetrics WIDE{{1600, 900}, {1600, 900}, PortraitFit({1600, 900}, 0.75f)};

// One row of the table. The events share one set of metrics and one translator, and expected lists
// the whole output in order, so an event that must be swallowed shows up as a missing entry.
struct EventCase {
    const char* name;
    SdlViewMetrics metrics;
    std::vector<SDL_Event> events;
    std::vector<PlatformEvent> expected;
};

// The index check comes first because the std::get calls below throw if b holds another
// alternative. Positions and wheel deltas are compared with a tolerance, since they come from
// float scaling.
bool Same(const PlatformEvent& a, const PlatformEvent& b) {
    if (a.index() != b.index()) return false;
    if (const auto* p = std::get_if<PointerEvent>(&a)) {
        const auto& q = std::get<PointerEvent>(b);
        return p->touchId == q.touchId && p->phase == q.phase && std::abs(p->x - q.x) < 1e-3f &&
               std::abs(p->y - q.y) < 1e-3f;
    }
    if (const auto* w = std::get_if<WheelEvent>(&a)) return std::abs(w->delta - std::get<WheelEvent>(b).delta) < 1e-4f;
    if (const auto* f = std::get_if<FocusEvent>(&a)) return f->focused == std::get<FocusEvent>(b).focused;
    if (const auto* r = std::get_if<ResizeEvent>(&a)) {
        return r->width == std::get<ResizeEvent>(b).width && r->height == std::get<ResizeEvent>(b).height;
    }
    // Same alternative and not one of those above, such as quit, back key or screenshot key: there
    // is nothing further to compare.
    return true;
}

// Spells out pointers, where id, position and phase all matter to a failure. Other events appear
// as their variant index.
std::string Describe(const std::vector<PlatformEvent>& events) {
    std::string out;
    for (const PlatformEvent& e : events) {
        if (const auto* p = std::get_if<PointerEvent>(&e)) {
            out += "pointer(" + std::to_string(p->touchId) + "," + std::to_string(p->x) + "," + std::to_string(p->y) +
                   "," + std::to_string(static_cast<int>(p->phase)) + ") ";
        } else {
            out += "event#" + std::to_string(e.index()) + " ";
        }
    }
    return out;
}

class Translation : public ::testing::TestWithParam<EventCase> {};

TEST_P(Translation, ProducesTheGameEvents) {
    SdlEventTranslator translator;
    std::vector<PlatformEvent> out;
    // The translator lives for the whole row, so a press is still known when its move, release or
    // focus loss arrives.
    for (const SDL_Event& e : GetParam().events) translator.Translate(e, GetParam().metrics, out);
    // Has to be an ASSERT: the loop below indexes expected by the output's size and would run past
    // its end if the sizes differed.
    ASSERT_EQ(out.size(), GetParam().expected.size()) << Describe(out);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(Same(out[i], GetParam().expected[i])) << i << ": " << Describe(out);
}

const SdlViewMetrics PLAIN{};

// Two rows lean on order. Fingers 77 and 78 take ids 1 and 2, lifting 77 frees id 1, and 79 then
// gets 1 again; motion of the unknown finger 12345 gives nothing. On focus loss the held mouse and
// finger get their Up at the last position, before FocusEvent{false}, and the mouse release that
// follows adds no second Up.
INSTANTIATE_TEST_SUITE_P(
    Events, Translation,
    ::testing::Values(
        EventCase{"mouseIsTouchZero",
                  PLAIN,
                  {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(15, 25), MouseButton(SDL_MOUSEBUTTONUP, 15, 25)},
                  {PointerEvent{0, 10, 20, PointerPhase::Down}, PointerEvent{0, 15, 25, PointerPhase::Move},
                   PointerEvent{0, 15, 25, PointerPhase::Up}}},
        EventCase{"hoverAndOtherButtonsAreNotTouches",
                  PLAIN,
                  {MouseMotion(5, 5), MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
                   MouseButton(SDL_MOUSEBUTTONUP, 5, 5)},
                  {}},
        EventCase{"touchSynthesisedMouseIsIgnored",
                  PLAIN,
                  {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
                  {}},
        EventCase{"highDpiScalesMouseToPixels",
                  HIDPI,
                  {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 300)},
                  {PointerEvent{0, 200, 600, PointerPhase::Down}}},
        EventCase{"sideBarsShiftPointersIntoTheGameArea",
                  WIDE,
                  {MouseButton(SDL_MOUSEBUTTONDOWN, 800, 450)},
                  {PointerEvent{0, 800.0f - WIDE.game.offset.x, 450, PointerPhase::Down}}},
        EventCase{"fingersGetTheLowestFreeIdFromOne",
                  PLAIN,
                  {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 78, 0.25f, 0.25f),
                   Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f),
                   Finger(SDL_FINGERMOTION, 12345, 0.3f, 0.3f)},
                  {PointerEvent{1, 270, 480, PointerPhase::Down}, PointerEvent{2, 135, 240, PointerPhase::Down},
                   PointerEvent{1, 270, 480, PointerPhase::Up}, PointerEvent{1, 54, 96, PointerPhase::Down}}},
        EventCase{"wheelPrefersPreciseAndHonoursFlipped",
                  PLAIN,
                  {Wheel(1, 0.5f), Wheel(2, 0.0f), Wheel(1, 1.0f, SDL_MOUSEWHEEL_FLIPPED), Wheel(0, 0.0f)},
                  {WheelEvent{0.5f}, WheelEvent{2.0f}, WheelEvent{-1.0f}}},
        EventCase{"escBacksF12ShootsRepeatsAreDropped",
                  PLAIN,
                  {Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, 1), Key(SDLK_F12), Key(SDLK_a)},
                  {BackKeyEvent{}, ScreenshotKeyEvent{}}},
        EventCase{"losingFocusReleasesEverythingHeld",
                  PLAIN,
                  {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
                   Window(SDL_WINDOWEVENT_FOCUS_LOST), MouseButton(SDL_MOUSEBUTTONUP, 10, 10),
                   Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                  {PointerEvent{0, 10, 10, PointerPhase::Down}, PointerEvent{1, 270, 480, PointerPhase::Down},
                   PointerEvent{0, 10, 10, PointerPhase::Up}, PointerEvent{1, 270, 480, PointerPhase::Up},
                   FocusEvent{false}, FocusEvent{true}}},
        EventCase{"resizeReportsTheGameArea",
                  WIDE,
                  {Window(SDL_WINDOWEVENT_SIZE_CHANGED)},
                  {ResizeEvent{WIDE.game.size.x, WIDE.game.size.y}}},
        EventCase{"quit", PLAIN, {[] {
                      SDL_Event e{};
                      e.type = SDL_QUIT;
                      return e;
                  }()},
                  {QuitEvent{}}}),
    testing_names::CaseName{});

// 0.75 is the largest width per height. For 1600x900 the game area is 900 * 0.75 = 675 wide, and
// half of the remaining 925 rounds down to an offset of 462. A window at or below that ratio is
// used whole, and a 0x0 window gives an empty area.
TEST(PortraitFitting, KeepsPortraitWindowsWholeAndCentresWideOnes) {
    const struct {
        glm::ivec2 output;
        PixelRect expected;
    } cases[] = {
        {{540, 960}, {{0, 0}, {540, 960}}},
        {{750, 1000}, {{0, 0}, {750, 1000}}},     // exactly the widest portrait allowed
        {{1600, 900}, {{462, 0}, {675, 900}}},    // landscape: bars both sides
        {{1000, 1000}, {{125, 0}, {750, 1000}}},  // square
        {{0, 0}, {{0, 0}, {0, 0}}},               // minimised
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PortraitFit(c.output, 0.75f), c.expected) << c.output.x << "x" << c.output.y;
    }
}

}  // namespace
}  // namespace eng
