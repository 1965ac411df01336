// A canvas: the root of a tree of interface objects, how it reaches the screen and how it scales.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    // Layouts are authored at this width; screen canvases scale so it fills the screen's width.
    static constexpr float REFERENCE_WIDTH = 750.f;

    ~Canvas() override;
    std::string_view TypeName() const override { return "Canvas"; }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // A nested canvas with this set sorts on its own instead of drawing inside its parent canvas.
    bool overrideSorting = false;
    int targetDisplay = 0;
    Ref<Camera> worldCamera;         // camera mode and world space; the main camera when unset
    float planeDistance = 100.f;     // camera mode: how far in front of the camera the canvas lies
    // Scaler: 0 = match the width of referenceResolution, 1 = its height, in between blends.
    bool scaleWithScreen = true;
    Vec2 referenceResolution{REFERENCE_WIDTH, 1334.f};
    float matchWidthOrHeight = 0.f;
    float constantScale = 1.f;       // screen canvases without the scaler

    // The canvas that decides drawing: this one when root or overriding, else the parent's.
    Canvas* rootCanvas() const;
    Canvas* sortingCanvas() const;
    bool isRootCanvas() const;
    // Canvas units to screen pixels, for screen canvases (world canvases: 1).
    float scaleFactor() const;
    // The root's mode: nested canvases draw the way their root does.
    RenderMode mode() const;
    // The camera this canvas is seen through; null for overlay.
    Camera* EventCamera() const;

    // Back to front, as the last refresh found them (sorting canvases only).
    const std::vector<Graphic*>& DrawOrder() const { return drawOrder_; }
    // Graphics whose nearest canvas is this one, in hierarchy order, with fresh depths.
    const std::vector<Graphic*>& Graphics();
    // Recomputes the graphic lists and depths of the whole tree this canvas belongs to.
    void Refresh();

    static const std::vector<Canvas*>& All();
    // Refreshes every root canvas once; refreshes inside its lifetime become no-ops.
    class RefreshScope {
    public:
        RefreshScope();
        ~RefreshScope();
        RefreshScope(const RefreshScope&) = delete;
        RefreshScope& operator=(const RefreshScope&) = delete;
    };

private:
    friend class UiSystem;
    friend class CanvasTreeWalker;
    std::vector<Graphic*> graphics_;   // nearest canvas of these
    std::vector<Graphic*> drawOrder_;  // sorting canvases: everything they draw, back to front
    int treeIndex_ = 0;                // place among the sorting canvases of its tree
};

}  // namespace eng
