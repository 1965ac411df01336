/*
 * Finds a pixel where a tap would pick a given collider, by projecting points of its bounds
 * through the main camera and casting a ray back through each resulting pixel. The crate overload
 * of TapPoint only settles layers, distance and trigger handling, then hands over to the collider
 * overload. InFront casts the same kind of ray at the lid alone and reports which other crate it
 * meets.
 */
#include "app/TapPoint.h"

#include <array>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "puzzle/box/BoxView.h"

namespace app {

// The far edges are excluded: on a screen 1080 wide, x = 1079.9 is inside and x = 1080 is not.
bool OnScreen(eng::Vec2 p) {
    const eng::Vec2 screen = eng::Input::screenSize();
    return p.x >= 0.f && p.y >= 0.f && p.x < screen.x && p.y < screen.y;
}

// Null has several causes, among them no camera, a lid point off screen, or the ray meeting the
// box itself, so it does not prove that the box can be tapped.
const BoxView* InFront(const BoxView& box) {
    const eng::Camera* camera = eng::Camera::main();
    const eng::BoxCollider* col = box.boxCol();
    if (!camera || !col) return nullptr;
    const eng::Bounds b = col->bounds();
    const eng::Vec3 s = camera->WorldToScreenPoint(eng::Vec3(b.center().x, b.max.y - 0.01f, b.center().z));
    // A depth of zero or less means the point is not in front of the camera, where its x and y are
    // no usable pixel.
    if (s.z <= 0.f || !OnScreen(eng::Vec2(s.x, s.y))) return nullptr;
    eng::RaycastHit hit;
    if (!eng::Physics::RaycastFromScreen(*camera, eng::Vec2(s.x, s.y), camera->farClipPlane,
                                         eng::Physics::DEFAULT_RAYCAST_LAYERS, hit, false) ||
        !hit.collider || hit.collider == col)
        return nullptr;
    return hit.collider->gameObject()->GetComponent<BoxView>();
}

std::optional<eng::Vec2> TapPoint(const BoxView& box) {
    const eng::Camera* camera = eng::Camera::main();
    const eng::BoxCollider* col = box.boxCol();
    if (!camera || !col) return std::nullopt;
    // The scene pointer's own pick.
    return TapPoint(*col, eng::Physics::DEFAULT_RAYCAST_LAYERS, camera->farClipPlane, false);
}

std::optional<eng::Vec2> TapPoint(const eng::BoxCollider& col, std::uint32_t layers, float distance,
                                  bool triggers) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return std::nullopt;
    // The lid first (nothing rests on a free crate), then its middle: the point must pick this
    // collider, as the finger's ray would.
    const eng::Bounds b = col.bounds();
    const eng::Vec3 c = b.center();
    const eng::Vec3 half = b.size() * 0.5f;
    const float top = b.max.y - 0.01f;
    // The last four probes lie halfway from the centre to the edges: a box 2 wide centred at x = 5
    // is probed at 4.5 and 5.5. The first probe that hits wins, so the order is a preference.
    const std::array<eng::Vec3, 6> probes = {
        eng::Vec3(c.x, top, c.z),
        c,
        eng::Vec3(c.x - half.x * 0.5f, top, c.z - half.z * 0.5f),
        eng::Vec3(c.x + half.x * 0.5f, top, c.z - half.z * 0.5f),
        eng::Vec3(c.x - half.x * 0.5f, top, c.z + half.z * 0.5f),
        eng::Vec3(c.x + half.x * 0.5f, top, c.z + half.z * 0.5f),
    };
    for (const eng::Vec3& p : probes) {
        const eng::Vec3 s = camera->WorldToScreenPoint(p);
        if (s.z <= 0.f || !OnScreen(eng::Vec2(s.x, s.y))) continue;
        eng::RaycastHit hit;
        if (eng::Physics::RaycastFromScreen(*camera, eng::Vec2(s.x, s.y), distance, layers, hit, triggers) &&
            hit.collider == &col)
            return eng::Vec2(s.x, s.y);
    }
    return std::nullopt;
}

}  // namespace app
