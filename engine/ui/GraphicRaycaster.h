// The standard hit tester of a canvas: every graphic under the pointer, front-most first.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/BaseRaycaster.h"

namespace eng {

class Canvas;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
public:
    std::string_view TypeName() const override { return "GraphicRaycaster"; }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
    void Awake() override;

    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

    Canvas* canvas() const;

    // The pieces both hit testers share.
    // Pointer position on the canvas's display; false when the pointer is on another display or
    // outside the viewport.
    static bool PointerOnCanvas(const Canvas& canvas, Camera* camera, Vec2 eventPosition, Vec2& pointer);
    // Depth, hit flag, culling, rectangle, far plane and the graphic's own check.
    static bool Candidate(const Graphic& g, Vec2 pointer, Camera* camera);
    // Reversed-graphic skip and distance along the pointer ray; false to drop the hit.
    static bool Distance(const Graphic& g, const Canvas& canvas, Camera* camera, Vec2 pointer, bool ignoreReversed,
                         float& distance);

protected:
    // Appends a result for every graphic the pointer ray reaches, in the given order.
    void AppendHits(const std::vector<const Graphic*>& hits, const Canvas& canvas, Camera* camera, Vec2 pointer,
                    std::vector<RaycastResult>& out);

    Ref<Canvas> canvas_;
};

}  // namespace eng
