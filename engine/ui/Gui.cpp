/*
 * Draws labels and buttons straight into the current target list and answers clicks within the
 * same call, keeping no state per widget. Buttons share one remembered press point, so BeginFrame
 * has to run before Button in a frame. Without a target nothing is drawn, yet Button still reports
 * clicks.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Input.h"
#include "engine/render/ui_draw/RoundedRectStyle.h"
#include "engine/render/ui_draw/UiDrawList.h"

namespace eng {
namespace {
UiDrawList* g_target = nullptr;
Vec2 g_press{-1.f};  // top-left pixels
bool g_pressed = false;

Vec2 PointerTopLeft() {
    // Flips y to match the top-left rects: on a 1080-pixel-high screen, y 1000 becomes 80.
    const Vec2 p = Input::mousePosition();
    return Vec2(p.x, Input::screenSize().y - p.y);
}

TextStyle StyleOf(const GuiStyle& s) {
    TextStyle t;
    t.size = s.fontSize;
    t.color = s.textColor;
    t.hAlign = Text::HorizontalOf(s.alignment);
    t.vAlign = Text::VerticalOf(s.alignment);
    t.wrap = s.wordWrap;
    return t;
}
}  // namespace

void GUI::SetTarget(UiDrawList* list) { g_target = list; }
UiDrawList* GUI::Target() { return g_target; }

void GUI::BeginFrame() {
    if (Input::GetMouseButtonDown(0)) {
        g_press = PointerTopLeft();
        g_pressed = true;
    } else if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
        // The press outlives the release frame, because Button needs it together with
        // GetMouseButtonUp to report a click.
        g_pressed = false;
    }
}

void GUI::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (g_target && !text.empty()) g_target->Text(rect, text, StyleOf(style));
}

bool GUI::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    const Vec2 p = PointerTopLeft();
    const bool held = g_pressed && Input::GetMouseButton(0) && rect.Contains(g_press) && rect.Contains(p);
    if (g_target) {
        RoundedRectStyle bg;
        bg.color = held ? style.pressedBackground : style.background;
        bg.radius = style.radius;
        g_target->RoundedRect(rect, bg);
        Label(rect, text, style);
    }
    return g_pressed && Input::GetMouseButtonUp(0) && rect.Contains(g_press) && rect.Contains(p);
}

}  // namespace eng
