// Something a canvas draws: colour, depth among its canvas's graphics and the pointer-hit switch.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimatedColorTarget.h"
#include "engine/core/Component.h"
#include "engine/render/ui_draw/Rect.h"
#include "engine/render/RenderHandle.h"
#include "engine/ui/RectLayout.h"

namespace eng {

class Camera;
class Canvas;
class FontLibrary;
class UiDrawList;

// Where and how one graphic is drawn this frame. The rect is in the draw list's space (pixels, y
// down, for screen canvases; canvas units, y down, for world canvases).
struct GraphicDrawArgs {
    Rect rect;
    float unitScale = 1.f;  // draw units per canvas unit
    float alpha = 1.f;      // of the alpha groups above
    FontLibrary* fonts = nullptr;
    std::function<TextureId(std::string_view)> texture;  // texture by resource path
};

// Clips can fade and tint any graphic (screen transitions, tips).
class Graphic : public Component, public AnimatedColorTarget {
public:
    void OnDisable() override;
    void SetAnimatedAlpha(float alpha) override { color.a = alpha; }
    void SetAnimatedColor(const Vec4& rgba) override { color = rgba; }
    Vec4 GetAnimatedColor() const override { return color; }

    Vec4 color{1.f};
    bool raycastTarget = true;

    // Order among the graphics of its sorting canvas at the last refresh; -1 when not drawn.
    int depth() const { return depth_; }
    Canvas* canvas() const;
    const RectNode& node() const { return node_; }
    // Product of the alpha groups above, at the last refresh.
    float groupAlpha() const { return groupAlpha_; }
    // The rect masks above, intersected, in canvas space of the root canvas; none when unmasked.
    const std::optional<Rect>& clip() const { return clip_; }
    // Excluded from drawing and hit testing; nothing culls graphics yet.
    bool culled() const { return false; }

    // The graphic's own check, after its rectangle was hit: alpha groups that let the pointer through.
    virtual bool Raycast(Vec2 screenPoint, Camera* eventCamera) const;
    virtual void Populate(UiDrawList& list, const GraphicDrawArgs& args) const {}

protected:
    void ReadGraphicFields(const Json& fields);

private:
    friend class CanvasTreeWalker;
    int depth_ = -1;
    Ref<Canvas> canvas_;
    RectNode node_;
    float groupAlpha_ = 1.f;
    std::optional<Rect> clip_;
};

}  // namespace eng
