/*
 * Reads text settings from prefab data and converts them to the renderer's TextStyle. Style is the
 * shared conversion: Populate passes it the draw scale and alpha, while Preferred uses scale one
 * with wrapping off, so measurements come out in canvas units. The scale multiplies only font
 * size, outline width and shadow offset, and alpha multiplies the three colours' own alpha.
 */
#include "engine/ui/Text.h"

#include <array>

#include "engine/core/Prefab.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/ui_draw/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {
// The order must match TextAnchor, because an index found here is cast to it. HorizontalOf and
// VerticalOf rely on the same rows of three: MiddleRight is 5, so column 2 of row 1.
constexpr std::array<const char*, 9> ANCHOR_NAMES = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};
}

void Text::Deserialize(const Json& f, PrefabContext&) {
    ReadGraphicFields(f);
    text_ = json::Get<std::string>(f, "text", text_);
    fontSize = json::Get<float>(f, "fontSize", fontSize);
    if (auto it = f.find("alignment"); it != f.end()) {
        // Integers are clamped, so 12 becomes LowerRight; an unknown name leaves the alignment
        // unchanged.
        if (it->is_number_integer()) alignment = static_cast<TextAnchor>(std::clamp(it->get<int>(), 0, 8));
        else if (it->is_string())
            for (size_t i = 0; i < ANCHOR_NAMES.size(); ++i)
                if (it->get<std::string>() == ANCHOR_NAMES[i]) alignment = static_cast<TextAnchor>(i);
    }
    wrap = json::Get<bool>(f, "wrap", wrap);
    richText = json::Get<bool>(f, "richText", richText);
    lineSpacing = json::Get<float>(f, "lineSpacing", lineSpacing);
    outlineWidth = json::Get<float>(f, "outlineWidth", outlineWidth);
    if (f.contains("outlineColor")) outlineColor = json::ReadColor(f["outlineColor"], outlineColor);
    if (f.contains("shadowOffset")) shadowOffset = json::ReadVec2(f["shadowOffset"], shadowOffset);
    if (f.contains("shadowColor")) shadowColor = json::ReadColor(f["shadowColor"], shadowColor);
}

TextStyle Text::Style(float unitScale, float alpha) const {
    TextStyle s;
    s.size = fontSize * unitScale;
    s.color = Vec4(Vec3(color), color.a * alpha);
    s.hAlign = HorizontalOf(alignment);
    s.vAlign = VerticalOf(alignment);
    s.outlineWidth = outlineWidth * unitScale;
    s.outlineColor = Vec4(Vec3(outlineColor), outlineColor.a * alpha);
    s.shadowOffset = Vec2(shadowOffset.x, -shadowOffset.y) * unitScale;  // the renderer's +y is down
    s.shadowColor = Vec4(Vec3(shadowColor), shadowColor.a * alpha);
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    return s;
}

TextMetrics Text::Preferred() const {
    FontLibrary* fonts = UiSystem::Fonts();
    if (!fonts) return {};
    TextStyle s = Style(1.f);
    s.wrap = false;
    return fonts->Measure(text_, s);
}

void Text::Populate(UiDrawList& list, const GraphicDrawArgs& a) const {
    // The face colour's alpha decides for the whole text, so a transparent face hides outline and
    // shadow too.
    if (text_.empty() || color.a * a.alpha <= 0.f) return;
    list.Text(a.rect, text_, Style(a.unitScale, a.alpha));
}

}  // namespace eng
