// A camera component: projection settings and the world/viewport/screen conversions.
#pragma once

#include "engine/core/CameraParams.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace eng {

class Camera : public Component {
public:
    std::string_view TypeName() const override { return "Camera"; }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
    float depth = 0.f;
    Vec4 backgroundColor{0.53f, 0.78f, 0.95f, 1.f};

    // The enabled camera tagged "MainCamera" with the lowest depth, else any enabled camera.
    static Camera* main();
    // Every camera's `CameraParams::keepWidthOfAspect`: the game's framing aspect, set once at start.
    static inline float keepWidthOfAspect = 0.f;

    // Enabled cameras are kept in a list so main() never walks the scene; it is asked every frame.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A scene torn down as a whole skips OnDestroy; the list must not keep a dead camera.
    ~Camera() override;

    float aspect() const;  // the screen's
    // This camera's pose and settings for the conversions in CameraMath, at the given aspect or the screen's.
    CameraParams Params(float aspectRatio) const;
    CameraParams Params() const { return Params(aspect()); }
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // Screen points are pixels with the origin bottom-left; z is the distance along the view axis.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
};

}  // namespace eng
