/*
 * Finds which graphics of one canvas lie under the pointer and reports them front to back. Raycast
 * refreshes the canvas, maps the pointer to its display, filters the graphics through Candidate,
 * sorts them by depth, and AppendHits adds those for which Distance finds a valid facing and
 * distance. Only graphics whose nearest canvas is this one are tested, so a nested canvas needs
 * its own raycaster. Results are appended to a list shared with the other testers.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/Graphic.h"

namespace eng {

void GraphicRaycaster::Deserialize(const Json& f, PrefabContext&) {
    ignoreReversedGraphics = json::Get<bool>(f, "ignoreReversedGraphics", ignoreReversedGraphics);
}

Canvas* GraphicRaycaster::canvas() const { return canvas_.Get(); }

// The canvas must sit on the same object and is looked up only here; without one, Raycast reports
// nothing.
void GraphicRaycaster::Awake() { canvas_ = gameObject()->GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas_.Get();
    if (!c || c->mode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return c->EventCamera();
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas_.Get();
    // Only overlays rank by sorting order; INT_MIN puts camera and world canvases behind them.
    if (!c || c->mode() != RenderMode::ScreenSpaceOverlay) return INT_MIN;
    return c->sortingCanvas()->sortingOrder;
}

int GraphicRaycaster::renderOrderPriority() const { return sortOrderPriority(); }

// Writes pointer only when it returns true. False means that the pointer is on another display or
// outside the screen, or that the size is unusable.
bool GraphicRaycaster::PointerOnCanvas(const Canvas& canvas, Camera* camera, Vec2 eventPosition, Vec2& pointer) {
    const Canvas* root = canvas.rootCanvas();
    // Cameras draw on the first display here; overlays say which display they are on.
    const int displayIndex = (root->renderMode == RenderMode::ScreenSpaceOverlay || !camera) ? root->targetDisplay : 0;
    const Vec3 rel = Display::RelativeMouseAt(eventPosition);
    Vec2 pos = eventPosition;
    if (rel != Vec3(0.f)) {
        if (static_cast<int>(rel.z) != displayIndex) return false;
        pos = Vec2(rel);
    }
    Vec2 size = Input::screenSize();
    if (!camera && displayIndex > 0 && displayIndex < Display::Count()) size = Display::Size(displayIndex);
    if (size.x <= 0.f || size.y <= 0.f) return false;
    const Vec2 vp = pos / size;
    // Both edges count as inside: on a width of 1000, x 1000 gives 1 and passes, while 1001 fails.
    if (vp.x < 0.f || vp.x > 1.f || vp.y < 0.f || vp.y > 1.f) return false;
    pointer = pos;
    return true;
}

namespace {
Vec3 Centre(const std::array<Vec3, 4>& q) { return (q[0] + q[1] + q[2] + q[3]) * 0.25f; }
}  // namespace

// Checks the stored flags first, then the geometry, and the graphic's own alpha group check last.
// Depth -1 means it is not placed in a draw order.
bool GraphicRaycaster::Candidate(const Graphic& g, Vec2 pointer, Camera* camera) {
    if (g.depth() == -1 || !g.raycastTarget || g.culled() || !g.canvas()) return false;
    const Canvas& root = *g.canvas()->rootCanvas();
    if (!RectLayout::QuadContains(RectLayout::ScreenCorners(root, g.node(), camera), pointer)) return false;
    if (g.clip() && root.renderMode != RenderMode::WorldSpace) {
        // Masked away parts take no taps either.
        const Rect& c = *g.clip();
        // The clip is already in root canvas space, so it goes into a fresh node without the
        // graphic's own transform.
        RectNode clipNode;
        clipNode.rect = c;
        if (!RectLayout::QuadContains(RectLayout::ScreenCorners(root, clipNode, camera), pointer)) return false;
    }
    if (camera && root.renderMode != RenderMode::ScreenSpaceOverlay) {
        // Judged by the centre alone: a large graphic whose centre lies beyond the far plane is
        // dropped even if a near corner is in view.
        const Vec3 centre = Centre(RectLayout::WorldCorners(root, g.node()));
        if (camera->WorldToScreenPoint(centre).z > camera->farClipPlane) return false;
    }
    return g.Raycast(pointer, camera);
}

// Returns false for a graphic to be left out; distance is meaningful only on true. Overlays, and
// canvases without a camera, report 0.
bool GraphicRaycaster::Distance(const Graphic& g, const Canvas& canvas, Camera* camera, Vec2 pointer,
                                bool ignoreReversed, float& distance) {
    const Canvas& root = *canvas.rootCanvas();
    const bool world = root.renderMode == RenderMode::WorldSpace;
    if (ignoreReversed) {
        Vec3 view(0.f, 0.f, 1.f), facing;
        if (world) {
            if (camera) view = camera->transform().forward();
            facing = g.transform().forward();
        } else {
            // Screen canvases face the viewer along canvas +z unless turned inside the canvas.
            facing = Vec3(g.node().toCanvas * Vec4(0.f, 0.f, 1.f, 0.f));
        }
        // Zero is rejected too, so an edge-on graphic takes no hit. One turned 180 degrees about y
        // faces -z and gives -1.
        if (glm::dot(view, facing) <= 0.f) return false;
    }
    distance = 0.f;
    if (camera && root.renderMode != RenderMode::ScreenSpaceOverlay) {
        const auto c = RectLayout::WorldCorners(root, g.node());
        // Left unnormalized, because its length and sign cancel in the division below.
        const Vec3 normal = glm::cross(c[1] - c[0], c[3] - c[0]);
        // Measured from the camera itself, not from where the ray meets the near plane.
        const Vec3 dir = glm::normalize(camera->ScreenPointToRay(pointer).direction);
        const Vec3 eye = camera->transform().position();
        const float denom = glm::dot(normal, dir);
        // Distance along the ray to the graphic's plane: a plane 10 units ahead gives 10 on a
        // straight ray and 20 on one 60 degrees off. A parallel ray, or a rect collapsed to no
        // area, gives infinity and is rejected, as is a plane behind the eye.
        distance = denom != 0.f ? glm::dot(normal, c[0] - eye) / denom : INFINITY;
        if (!std::isfinite(distance) || distance < 0.f) return false;
    }
    return true;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Canvas* c = canvas_.Get();
    if (!c) return;
    const std::vector<Graphic*>& graphics = c->Graphics();
    if (graphics.empty()) return;
    Camera* cam = eventCamera();
    Vec2 pointer;
    if (!PointerOnCanvas(*c, cam, eventData.position, pointer)) return;
    std::vector<const Graphic*> hits;
    for (const Graphic* g : graphics)
        if (Candidate(*g, pointer, cam)) hits.push_back(g);
    // Front-most first, so the indices given in AppendHits also run from front to back.
    std::stable_sort(hits.begin(), hits.end(), [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });
    AppendHits(hits, *c, cam, pointer, out);
}

void GraphicRaycaster::AppendHits(const std::vector<const Graphic*>& hits, const Canvas& canvas, Camera* camera,
                                  Vec2 pointer, std::vector<RaycastResult>& out) {
    // Layer and order come from the canvas that decides drawing, so a nested canvas without its
    // own sorting ranks with its parent.
    const Canvas* sorting = canvas.sortingCanvas();
    for (const Graphic* g : hits) {
        float distance = 0.f;
        if (!Distance(*g, canvas, camera, pointer, ignoreReversedGraphics, distance)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.module = this;
        r.distance = distance;
        r.screenPosition = pointer;
        // Counts on across testers: with three hits already in the list, the next gets 3. It is
        // the last tie-break in the event system's sort.
        r.index = static_cast<int>(out.size());
        r.depth = g->depth();
        r.sortingLayer = sorting->sortingLayer;
        r.sortingOrder = sorting->sortingOrder;
        out.push_back(r);
    }
}

}  // namespace eng
