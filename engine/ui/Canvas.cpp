/*
 * Rebuilds the lists and per-graphic values that drawing and hit testing read. A refresh finds the
 * topmost enabled canvas and walks its tree once, handing layout, alpha, clip and the current
 * nearest and sorting canvases from parent to child. A graphic it reaches stores these and joins
 * two lists: its nearest canvas's, used for hit testing, and its sorting canvas's, where its
 * position becomes its depth. Mode, scale and camera come from the root, so nested canvases follow
 * it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace eng {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
// Number of live RefreshScopes; while it is above zero, Refresh does nothing.
int g_scopeDepth = 0;

RenderMode ReadMode(const Json& f, RenderMode fallback) {
    auto it = f.find("renderMode");
    if (it == f.end()) return fallback;
    // A number out of range is clamped, so 7 reads as WorldSpace; an unknown string gives the
    // fallback.
    if (it->is_number_integer()) return static_cast<RenderMode>(std::clamp(it->get<int>(), 0, 2));
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s == "overlay" || s == "ScreenSpaceOverlay") return RenderMode::ScreenSpaceOverlay;
        if (s == "camera" || s == "ScreenSpaceCamera") return RenderMode::ScreenSpaceCamera;
        if (s == "world" || s == "WorldSpace") return RenderMode::WorldSpace;
    }
    return fallback;
}
}  // namespace

// Walks one root canvas's tree: layout, alpha, depth and the per-canvas graphic lists.
class CanvasTreeWalker {
public:
    void Walk(Canvas& root) {
        sortingIndex_ = 0;
        Visit(root.transform(), RectLayout::Root(root, Input::screenSize()), nullptr, nullptr, 1.f, true, std::nullopt);
    }

private:
    // The upright box around the four transformed corners, in root canvas space. A mask turned
    // inside the canvas clips to this box: 100 by 100 at 45 degrees covers about 141 by 141.
    static Rect Bounds(const RectNode& n) {
        const Rect& r = n.rect;
        Vec2 lo(1e30f), hi(-1e30f);
        for (Vec2 c : {r.Min(), r.Max(), Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height)}) {
            const Vec2 p(n.toCanvas * Vec4(c, 0.f, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // Rects that do not overlap give zero size, never a negative one: spans 0 to 10 and 20 to 30
    // give x 20 and width 0.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }

    // Goes depth first, parent before children. Alpha and clip are passed by value, so a group or
    // mask affects its own object and what lies below it, not its siblings. An inactive object or
    // a disabled canvas ends the branch.
    void Visit(Transform& t, const RectNode& node, Canvas* nearest, Canvas* sorting, float alpha, bool isRoot,
               std::optional<Rect> clip) {
        GameObject* go = t.gameObject();
        if (!go->activeInHierarchy()) return;
        if (Canvas* c = go->GetComponent<Canvas>()) {
            if (!c->enabled()) return;
            nearest = c;
            c->graphics_.clear();
            c->drawOrder_.clear();
            if (isRoot || c->overrideSorting) {
                sorting = c;
                c->treeIndex_ = sortingIndex_++;
            }
        }
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // A group of 0.8 under one of 0.5 gives 0.4; with ignoreParentGroups it gives 0.8.
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        }
        if (RectMask* m = go->GetComponent<RectMask>(); m && m->enabled()) {
            const Rect own = Bounds(node);
            clip = clip ? Intersect(*clip, own) : own;
        }
        for (Graphic* g : go->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            g->clip_ = clip;
            // Depth is the index the graphic is about to take in the draw order. A panel visited
            // first gets 0 and its child 1, so children draw on top. A nested canvas without
            // overrideSorting continues its parent's count; an overriding one starts again at 0.
            g->depth_ = static_cast<int>(sorting->drawOrder_.size());
            g->canvas_ = nearest;
            g->node_ = node;
            g->groupAlpha_ = alpha;
            nearest->graphics_.push_back(g);
            sorting->drawOrder_.push_back(g);
        }
        for (Transform* child : t.children()) Visit(*child, RectLayout::Child(node, *child), nearest, sorting, alpha, false, clip);
    }
    int sortingIndex_ = 0;
};

void Canvas::Deserialize(const Json& f, PrefabContext&) {
    renderMode = ReadMode(f, renderMode);
    sortingLayer = json::Get<int>(f, "sortingLayer", sortingLayer);
    sortingOrder = json::Get<int>(f, "sortingOrder", sortingOrder);
    overrideSorting = json::Get<bool>(f, "overrideSorting", overrideSorting);
    targetDisplay = json::Get<int>(f, "targetDisplay", targetDisplay);
    planeDistance = json::Get<float>(f, "planeDistance", planeDistance);
    scaleWithScreen = json::Get<bool>(f, "scaleWithScreen", scaleWithScreen);
    if (f.contains("referenceResolution")) referenceResolution = json::ReadVec2(f["referenceResolution"], referenceResolution);
    matchWidthOrHeight = json::Get<float>(f, "matchWidthOrHeight", matchWidthOrHeight);
    constantScale = json::Get<float>(f, "scaleFactor", constantScale);
}

void Canvas::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }
void Canvas::OnDestroy() { std::erase(Registry(), this); }
// A scene torn down without hooks must not leave its canvases behind.
Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    // Does not stop at the first canvas found: the topmost enabled one wins, and disabled ones on
    // the way are stepped over.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) top = c;
    return top;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::sortingCanvas() const {
    for (const Transform* p = &transform(); p; p = p->parent()) {
        Canvas* c = p->gameObject()->GetComponent<Canvas>();
        if (c && c->enabled() && (c->overrideSorting || c->isRootCanvas())) return c;
    }
    // Reached when no enabled canvas exists here or above, for example when this one is disabled.
    return const_cast<Canvas*>(this);
}

RenderMode Canvas::mode() const { return rootCanvas()->renderMode; }

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.f;
    if (!root->scaleWithScreen) return root->constantScale;
    const Vec2 screen = Input::screenSize();
    const Vec2 ref = root->referenceResolution;
    if (screen.x <= 0.f || screen.y <= 0.f || ref.x <= 0.f || ref.y <= 0.f) return 1.f;
    // Blend in log space so halfway between width and height matching stays symmetric.
    const float w = std::log2(screen.x / ref.x), h = std::log2(screen.y / ref.y);
    // With a reference of 750 by 1334 and a screen of 1500 by 1334, w is 1 and h is 0: match 0
    // gives 2, match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(w + (h - w) * std::clamp(root->matchWidthOrHeight, 0.f, 1.f));
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.Get()) return c;
    return Camera::main();
}

const std::vector<Graphic*>& Canvas::Graphics() {
    Refresh();
    return graphics_;
}

// Starts at the root even when called on a nested canvas, because depth and alpha depend on
// everything above. Inside a scope the lists built at its start are reused, so later hierarchy
// changes do not show in them.
void Canvas::Refresh() {
    if (g_scopeDepth > 0) return;
    CanvasTreeWalker().Walk(*rootCanvas());
}

Canvas::RefreshScope::RefreshScope() {
    // Only the outermost scope walks. The count is already raised by then, so the walker is called
    // directly; Refresh would return at once.
    if (g_scopeDepth++ > 0) return;
    // Cleared up front so that a registered canvas the walks do not reach, such as one below a
    // disabled canvas, is left with empty lists.
    for (Canvas* c : Registry()) {
        c->graphics_.clear();
        c->drawOrder_.clear();
    }
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) CanvasTreeWalker().Walk(*c);
}

Canvas::RefreshScope::~RefreshScope() { --g_scopeDepth; }

}  // namespace eng
