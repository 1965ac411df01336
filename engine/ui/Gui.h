// Immediate-mode labels and buttons for the OnGUI pass, in screen pixels with the origin top-left.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/ui_draw/Rect.h"
#include "engine/ui/Text.h"

namespace eng {

class UiDrawList;

struct GuiStyle {
    float fontSize = 24.f;
    Vec4 textColor{1.f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
    Vec4 background{0.12f, 0.14f, 0.2f, 0.85f};  // buttons only
    Vec4 pressedBackground{0.25f, 0.3f, 0.4f, 0.9f};
    float radius = 10.f;
};

class GUI {
public:
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
    // True in the frame a press that began inside the rect is released inside it.
    static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = {});

    // Where the pass draws (the renderer's screen list); nothing is drawn without one.
    static void SetTarget(UiDrawList* list);
    static UiDrawList* Target();
    // Called once a frame after input is read: remembers where the current press began.
    static void BeginFrame();
};

}  // namespace eng
