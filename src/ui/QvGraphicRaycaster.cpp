/*
 * Narrows a canvas hit test to one graphic. The pointer is mapped onto the canvas, the graphics
 * are tested against it, and the candidate of greatest depth alone goes to AppendHits. With no
 * candidate the list passed on is empty.
 */
#include "ui/QvGraphicRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

eng::Camera* QvGraphicRaycaster::eventCamera() const {
    if (eng::Camera* c = TargetCamera.Get()) return c;
    // The method is const by its base, yet it fills the camera cache, hence the cast.
    auto* self = const_cast<QvGraphicRaycaster*>(this);
    // Overlay canvases have no camera: asked again next time, nothing to keep.
    self->TargetCamera = GraphicRaycaster::eventCamera();
    return TargetCamera.Get();
}

void QvGraphicRaycaster::Raycast(const eng::PointerEventData& eventData, std::vector<eng::RaycastResult>& out) {
    eng::Canvas* c = canvas();
    if (!c) return;
    const std::vector<eng::Graphic*>& graphics = c->Graphics();
    if (graphics.empty()) return;
    eng::Camera* cam = eventCamera();
    eng::Vec2 pointer;
    if (!PointerOnCanvas(*c, cam, eventData.position, pointer)) return;

    // A member only so that its storage is reused; it still holds the previous call's hit.
    m_RaycastResults.clear();
    const eng::Graphic* best = nullptr;
    for (const eng::Graphic* g : graphics) {
        if (!Candidate(*g, pointer, cam)) continue;
        if (!best || g->depth() > best->depth()) best = g;  // equal depth: the earlier one stays
    }
    if (best) m_RaycastResults.push_back(best);

    AppendHits(m_RaycastResults, *c, cam, pointer, out);
}
