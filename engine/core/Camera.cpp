#include "engine/core/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

namespace eng {

void Camera::Deserialize(const Json& f, PrefabContext&) {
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
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::OnDestroy() { OnDisable(); }

Camera::~Camera() { Camera::OnDisable(); }

Camera* Camera::main() {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    Camera* best = nullptr;
    Camera* any = nullptr;
    for (Camera* c : EnabledCameras()) {
        if (!c->enabled() || c->gameObject()->scene() != s || !c->gameObject()->activeInHierarchy()) continue;
        if (!any) any = c;
        if (c->gameObject()->CompareTag("MainCamera") && (!best || c->depth < best->depth)) best = c;
    }
    return best ? best : any;
}

float Camera::aspect() const {
    Vec2 s = Input::screenSize();
    return s.y > 0.f ? s.x / s.y : 1.f;
}

Mat4 Camera::ViewMatrix() const {
    Mat4 world = Trs(transform().position(), transform().rotation(), Vec3(1.f));
    Mat4 flip = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f));
    return flip * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * DEG2RAD, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1.f);
    Vec4 clip = ProjectionMatrix() * view;
    float w = clip.w != 0.f ? clip.w : 1e-6f;
    Vec3 ndc = Vec3(clip) / w;
    return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    Vec2 s = Input::screenSize();
    return Vec3(v.x * s.x, v.y * s.y, v.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& vp) const {
    Ray r = ViewportPointToRay(Vec2(vp));
    // z is the distance from the camera along its forward axis, not along the ray; the ray starts on the near plane.
    const Vec3 forward = transform().forward();
    float along = glm::dot(r.direction, forward);
    float left = vp.z - glm::dot(r.origin - transform().position(), forward);
    return r.origin + r.direction * (along != 0.f ? left / along : left);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& sp) const {
    Vec2 s = Input::screenSize();
    return ViewportToWorldPoint(Vec3(sp.x / s.x, sp.y / s.y, sp.z));
}

Ray Camera::ViewportPointToRay(const Vec2& vp) const {
    Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vec2 ndc = vp * 2.f - 1.f;
    Vec4 a = inv * Vec4(ndc, -1.f, 1.f);
    Vec4 b = inv * Vec4(ndc, 1.f, 1.f);
    Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
    return Ray{pa, glm::normalize(pb - pa)};
}

Ray Camera::ScreenPointToRay(const Vec2& sp) const {
    Vec2 s = Input::screenSize();
    return ViewportPointToRay(Vec2(sp.x / s.x, sp.y / s.y));
}

}  // namespace eng
