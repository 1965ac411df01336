// Rect layout: anchors, pivots, anchored positions and sizes resolved down a canvas tree.
// Canvas space is in reference units, x right, y up, origin at the root canvas's pivot.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/ui_draw/Rect.h"

namespace eng {

class Canvas;
class Camera;

// One laid-out object: its local rectangle (relative to its pivot) and its map into canvas space.
struct RectNode {
    Mat4 toCanvas{1.f};
    Rect rect;  // x, y: the lower-left corner relative to the pivot
};

class RectLayout {
public:
    // What an interface object without rect data gets: stretched over its parent.
    static RectData Stretch();

    // The root canvas's own rectangle: the screen in canvas units (screen canvases) or its rect data.
    static RectNode Root(const Canvas& root, Vec2 screen);
    // A child placed in its parent's rectangle; the transform's local position, rotation and scale
    // apply on top, around the pivot (so tweens of local position move laid-out objects).
    static RectNode Child(const RectNode& parent, const Transform& child);

    // Canvas space to screen pixels (origin bottom-left) of a screen canvas.
    static Mat4 CanvasToScreen(const Canvas& root, Vec2 screen);
    // Canvas space to world, for world canvases (their object's placement) and camera canvases
    // (a plane planeDistance in front of the camera).
    static Mat4 CanvasToWorld(const Canvas& root, Vec2 screen);

    // Walks up to the root canvas and lays out the chain down to `t`; none outside a canvas.
    static std::optional<RectNode> Locate(const Transform& t, Canvas** rootOut = nullptr);

    // Corners (lower-left, lower-right, upper-right, upper-left) in screen pixels, origin bottom-left.
    // World canvases project through `camera` (the canvas's event camera when null); corners
    // behind the camera come out with a negative z.
    static std::array<Vec3, 4> ScreenCorners(const Canvas& root, const RectNode& node, Camera* camera = nullptr);
    static std::array<Vec3, 4> WorldCorners(const Canvas& root, const RectNode& node);
    // Bounding box of the screen corners; a zero rect outside a canvas.
    static Rect ScreenRect(const Transform& t);
    static bool QuadContains(const std::array<Vec3, 4>& quad, Vec2 point);
};

}  // namespace eng
