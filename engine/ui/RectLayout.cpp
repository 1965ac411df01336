/*
 * Resolves anchored rectangles from a root canvas down to one transform and maps the result to
 * screen pixels or world space. Locate starts with Root and applies Child once per level, each
 * result being the parent of the next. The corner functions then carry a node's local corners
 * through toCanvas and a canvas mapping that depends on the render mode. Size travels in rect and
 * scale in toCanvas, so scaling an object does not change the size its children are anchored to.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"

namespace eng {

RectData RectLayout::Stretch() {
    RectData r;
    r.anchorMin = Vec2(0.f);
    r.anchorMax = Vec2(1.f);
    r.sizeDelta = Vec2(0.f);
    return r;
}

RectNode RectLayout::Root(const Canvas& root, Vec2 screen) {
    RectNode n;
    if (root.renderMode == RenderMode::WorldSpace) {
        const RectData r = root.transform().rect() ? *root.transform().rect() : RectData{};
        n.rect = {-r.pivot.x * r.sizeDelta.x, -r.pivot.y * r.sizeDelta.y, r.sizeDelta.x, r.sizeDelta.y};
        return n;
    }
    // The floor keeps the division finite when the scale factor is zero. A 1920 by 1080 screen at
    // scale 2 gives a 960 by 540 rectangle starting at (-480, -270).
    const float s = std::max(root.scaleFactor(), 1e-6f);
    const Vec2 size = screen / s;
    n.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return n;
}

RectNode RectLayout::Child(const RectNode& parent, const Transform& t) {
    const RectData r = t.rect() ? *t.rect() : Stretch();
    const Vec2 pmin = parent.rect.Min(), psize = parent.rect.Size();
    const Vec2 aMin = pmin + r.anchorMin * psize;
    const Vec2 aMax = pmin + r.anchorMax * psize;
    // sizeDelta is added to the span between the anchors: it is the whole size when they coincide
    // and a difference when they stretch. With a parent 200 wide starting at -100, anchors 0.25
    // and 0.75, sizeDelta -20 and pivot 0.5, the span is -50 to 50, the size 80 and the pivot
    // lands at 0.
    const Vec2 size = (aMax - aMin) + r.sizeDelta;
    const Vec2 pivotPos = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition;
    const Vec3 lp = t.localPosition();
    RectNode n;
    n.toCanvas = parent.toCanvas * Trs(Vec3(pivotPos.x + lp.x, pivotPos.y + lp.y, lp.z), t.localRotation(), t.localScale());
    n.rect = {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
    return n;
}

Mat4 RectLayout::CanvasToScreen(const Canvas& root, Vec2 screen) {
    const float s = root.scaleFactor();
    return glm::scale(glm::translate(Mat4(1.f), Vec3(screen * 0.5f, 0.f)), Vec3(s, s, 1.f));
}

Mat4 RectLayout::CanvasToWorld(const Canvas& root, Vec2 screen) {
    if (root.renderMode == RenderMode::WorldSpace) return root.transform().LocalToWorld();
    Camera* cam = root.EventCamera();
    if (!cam || screen.x <= 0.f || screen.y <= 0.f) return CanvasToScreen(root, screen);
    // A screen pixel at planeDistance: the world size of one pixel there, centred on the camera's axis.
    const Vec3 centre = cam->ScreenToWorldPoint(Vec3(screen * 0.5f, root.planeDistance));
    // The difference between two points one pixel apart at the same depth is the world vector of a
    // pixel. As matrix columns, these vectors turn pixel offsets from the screen centre into world
    // offsets.
    const Vec3 right = cam->ScreenToWorldPoint(Vec3(screen.x * 0.5f + 1.f, screen.y * 0.5f, root.planeDistance)) - centre;
    const Vec3 up = cam->ScreenToWorldPoint(Vec3(screen.x * 0.5f, screen.y * 0.5f + 1.f, root.planeDistance)) - centre;
    const Vec3 fwd = cam->transform().forward();
    Mat4 m(1.f);
    m[0] = Vec4(right, 0.f);
    m[1] = Vec4(up, 0.f);
    m[2] = Vec4(fwd, 0.f);
    m[3] = Vec4(centre, 1.f);
    const float s = root.scaleFactor();
    return m * glm::scale(Mat4(1.f), Vec3(s, s, s));
}

std::optional<RectNode> RectLayout::Locate(const Transform& t, Canvas** rootOut) {
    std::vector<const Transform*> chain;
    const Transform* rootT = nullptr;
    Canvas* root = nullptr;
    for (const Transform* p = &t; p; p = p->parent()) {
        chain.push_back(p);
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) {
            // The walk does not stop at the first canvas, so the topmost one wins and a nested
            // canvas is laid out like an ordinary child.
            root = c;
            rootT = p;
        }
    }
    if (!root) return std::nullopt;
    if (rootOut) *rootOut = root;
    RectNode node = Root(*root, Input::screenSize());
    // chain runs from t up; lay out from just below the root down to t.
    auto it = std::find(chain.begin(), chain.end(), rootT);
    // A reverse iterator made from the root's position starts one element before it. For the chain
    // t, panel, root it visits panel and then t; when t is the root itself the loop does not run
    // and the node stays the root rectangle.
    for (auto r = std::make_reverse_iterator(it); r != chain.rend(); ++r) node = Child(node, **r);
    return node;
}

namespace {
std::array<Vec3, 4> LocalCorners(const RectNode& n) {
    const Rect& r = n.rect;
    return {Vec3(r.x, r.y, 0.f), Vec3(r.x + r.width, r.y, 0.f), Vec3(r.x + r.width, r.y + r.height, 0.f),
            Vec3(r.x, r.y + r.height, 0.f)};
}
}  // namespace

std::array<Vec3, 4> RectLayout::WorldCorners(const Canvas& root, const RectNode& node) {
    const Mat4 m = CanvasToWorld(root, Input::screenSize()) * node.toCanvas;
    std::array<Vec3, 4> out = LocalCorners(node);
    for (Vec3& c : out) c = Vec3(m * Vec4(c, 1.f));
    return out;
}

std::array<Vec3, 4> RectLayout::ScreenCorners(const Canvas& root, const RectNode& node, Camera* camera) {
    const Vec2 screen = Input::screenSize();
    std::array<Vec3, 4> out = LocalCorners(node);
    if (root.renderMode != RenderMode::WorldSpace) {
        const Mat4 m = CanvasToScreen(root, screen) * node.toCanvas;
        for (Vec3& c : out) {
            Vec4 p = m * Vec4(c, 1.f);
            // A zero z keeps QuadContains from treating a screen canvas corner as lying behind the
            // camera.
            c = Vec3(p.x, p.y, 0.f);
        }
        return out;
    }
    Camera* cam = camera ? camera : root.EventCamera();
    const Mat4 m = root.transform().LocalToWorld() * node.toCanvas;
    for (Vec3& c : out) {
        Vec3 w = Vec3(m * Vec4(c, 1.f));
        c = cam ? cam->WorldToScreenPoint(w) : Vec3(w.x, w.y, 0.f);
    }
    return out;
}

Rect RectLayout::ScreenRect(const Transform& t) {
    Canvas* root = nullptr;
    auto node = Locate(t, &root);
    if (!node) return {};
    auto q = ScreenCorners(*root, *node);
    Vec2 lo(q[0]), hi(q[0]);
    for (const Vec3& c : q) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The sign of each cross product tells on which side of an edge p lies. For the unit square, (0.5,
// 0.5) gives four positive values and is inside, while (2, 0.5) is positive for the bottom edge
// but negative for the right one and is outside.
bool RectLayout::QuadContains(const std::array<Vec3, 4>& q, Vec2 p) {
    for (const Vec3& c : q)
        if (c.z < 0.f) return false;  // behind the camera
    // Inside a convex quad when p is on the same side of all four edges (either winding).
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a(q[i]), b(q[(i + 1) % 4]);
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0.f) ++pos;
        else if (cross < 0.f) ++neg;
    }
    // A zero counts for neither side, so a point on the border is inside. When all four are zero,
    // as for a quad collapsed to a point, the result is false.
    return pos == 0 || neg == 0 ? (pos + neg > 0) : false;
}

}  // namespace eng
