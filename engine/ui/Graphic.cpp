/*
 * Stores what the last canvas walk found for a graphic and reads its common fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

// Hit testing rejects depth -1, so the graphic takes no pointer until a walk places it again.
void Graphic::OnDisable() { depth_ = -1; }

Canvas* Graphic::canvas() const { return canvas_.Get(); }

bool Graphic::Raycast(Vec2, Camera*) const { return CanvasGroup::BlocksRaycasts(transform()); }

void Graphic::ReadGraphicFields(const Json& f) {
    if (f.contains("color")) color = json::ReadColor(f["color"], color);
    // Read after color, so a separate alpha replaces the one in color.
    if (f.contains("alpha")) color.a = json::Get<float>(f, "alpha", color.a);
    raycastTarget = json::Get<bool>(f, "raycastTarget", raycastTarget);
}

}  // namespace eng
