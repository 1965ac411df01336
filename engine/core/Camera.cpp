// The camera component: its registry of enabled cameras; every conversion is CameraMath's.
#include "engine/core/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/CameraMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

namespace eng {

void Camera::Deserialize(const Json& f, PrefabContext&) {
    // Each field's current value is passed as its own fallback, so a key left out of the JSON
    // keeps the default.
    fieldOfView = json::Get<float>(f, "fieldOfView", fieldOfView);
    nearClipPlane = json::Get<float>(f, "near", nearClipPlane);
    farClipPlane = json::Get<float>(f, "far", farClipPlane);
    orthographic = json::Get<bool>(f, "orthographic", orthographic);
    orthographicSize = json::Get<float>(f, "orthographicSize", orthographicSize);
    depth = json::Get<float>(f, "depth", depth);
    if (f.contains("background")) backgroundColor = json::ReadColor(f["background"], backgroundColor);
}

namespace {
std::vector<Camera*>& EnabledCameras() {
    // Built on first call, so it does not depend on static initialization order across files. The
    // pointers don't own their cameras.
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    // Enabling twice must not add a second entry; the order of enabling also decides ties in
    // main().
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::OnDestroy() { OnDisable(); }

// Erasing an absent pointer does nothing, so this may follow an earlier OnDisable or OnDestroy.
Camera::~Camera() { Camera::OnDisable(); }

Camera* Camera::main() {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    Camera* best = nullptr;
    Camera* any = nullptr;
    for (Camera* c : EnabledCameras()) {
        // The list spans scenes, and a listed camera can sit under an inactive object, so both are
        // checked on each call.
        if (!c->enabled() || c->gameObject()->scene() != s || !c->gameObject()->activeInHierarchy()) continue;
        if (!any) any = c;
        // Strictly less, so equal depths go to the camera enabled first: tagged depths 0, -1, -1
        // pick the second. An untagged camera at -5 still loses to a tagged one at 0.
        if (c->gameObject()->CompareTag("MainCamera") && (!best || c->depth < best->depth)) best = c;
    }
    return best ? best : any;
}

float Camera::aspect() const {
    Vec2 s = Input::screenSize();
    // A screen without height yields 1 rather than a division by zero; 540 by 960 gives 0.5625.
    return s.y > 0.f ? s.x / s.y : 1.f;
}

CameraParams Camera::Params(float aspectRatio) const {
    CameraParams p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    p.orthographic = orthographic;
    p.fieldOfView = fieldOfView;
    p.orthographicSize = orthographicSize;
    p.nearClip = nearClipPlane;
    p.farClip = farClipPlane;
    p.aspect = aspectRatio;
    p.keepWidthOfAspect = keepWidthOfAspect;
    return p;
}

// The eng:: is needed: inside the class the plain name finds this member, which hides the free
// function.
Mat4 Camera::ViewMatrix() const { return eng::ViewMatrix(Params()); }

Mat4 Camera::ProjectionMatrix() const { return eng::ProjectionMatrix(Params()); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const { return WorldToViewport(Params(), world); }

// Params() takes its aspect from the same Input::screenSize() that scales the pixels, so the two
// agree.
Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return WorldToScreen(Params(), Input::screenSize(), world); }

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const { return ViewportToWorld(Params(), viewport); }

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ScreenToWorld(Params(), Input::screenSize(), screen); }

Ray Camera::ViewportPointToRay(const Vec2& viewport) const { return ViewportToWorldRay(Params(), viewport); }

Ray Camera::ScreenPointToRay(const Vec2& screen) const { return ScreenToWorldRay(Params(), Input::screenSize(), screen); }

}  // namespace eng
