// A text: size, alignment, colour, outline or shadow, and the <color=#RRGGBB> tag.
#pragma once

#include <string>

#include "engine/render/text/TextAlign.h"
#include "engine/render/text/TextMetrics.h"
#include "engine/render/text/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace eng {

// Where text sits in its rectangle, the nine usual anchors.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string_view TypeName() const override { return "Text"; }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
    void Populate(UiDrawList& list, const GraphicDrawArgs& args) const override;

    float fontSize = 32.f;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.f;
    float outlineWidth = 0.f;  // no outline when zero
    Vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    Vec2 shadowOffset{0.f};    // +y up, like the canvas; no shadow when zero
    Vec4 shadowColor{0.f, 0.f, 0.f, 0.5f};

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // The style the renderer gets at a draw scale (draw units per canvas unit).
    TextStyle Style(float unitScale, float alpha = 1.f) const;
    // Size of the text in canvas units, unwrapped; zero without a font library.
    TextMetrics Preferred() const;

    static HAlign HorizontalOf(TextAnchor a) { return static_cast<HAlign>(static_cast<int>(a) % 3); }
    static VAlign VerticalOf(TextAnchor a) { return static_cast<VAlign>(static_cast<int>(a) / 3); }

private:
    std::string text_;
};

}  // namespace eng
