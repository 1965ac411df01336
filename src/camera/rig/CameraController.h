// The pan-and-zoom rig on a camera: one finger drags the ground, two fingers or the wheel zoom, the
// ground position stays inside an area whose size follows the zoom, and focus glides bring a world
// point under a screen point.
#pragma once

#include <functional>

#include "camera/rig/RigTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

namespace Quorrel::QvCamera {

class ViewableCameraArea;

class CameraController : public eng::Component {
public:
    using CornerSource = std::function<eng::Vec2(Four_Angle)>;

    std::string_view TypeName() const override { return "CameraController"; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    // Master switch of input and camera updates; switching it on picks the camera up where it is,
    // since it may have been moved while off.
    bool OpenCameraUpdate = true;
    bool OpenCameraDrag = true;
    bool OpenCameraZoom = true;
    bool EnableViewBlockRange = false;
    float GroundY = 0.f;
    eng::Ref<ViewableCameraArea> AreaMaxSize;
    eng::Ref<ViewableCameraArea> AreaMinSize;
    float minGraphicSize = 15.f;
    float maxGraphicSize = 40.f;
    float RollerSensitivity = 40.f;
    float zoomSmoothSpeed = 10.f;
    float BaseY = 0.f;
    float moveSmoothSpeed = 10.f;
    bool OpenDratAtPointUI = true;
    bool OpenEasing = false;

    void SetCameraUpdate(bool on);

    // Glide so that the world point shows at the screen point given as fractions of width and height.
    void FocusMove(eng::Vec3 focuseGoal, eng::Vec2 scenePosRate);
    void FocusMove(eng::Vec3 focuseGoal) { FocusMove(focuseGoal, eng::Vec2(0.5f)); }
    void StopFocus();
    void SetCameraView(float value);
    void SetCameraPos(eng::Vec3 pos, bool isAllowOuter);
    // Zoom level in [0, 1] between the two size bounds.
    float HeightRate() const;
    eng::Vec2 GetInnerPos(Four_Angle pos) const;
    eng::Vec2 GetOutPos(Four_Angle pos) const;
    eng::Vec3 GetMousePointInPlane(float y, eng::Vec2 scenePos) const;

    static bool IsOutOfBounds(eng::Vec3 goalPos, const CornerSource& getPoint);
    static eng::Vec3 LimitPosition(eng::Vec3 cameraShouldAt, const CornerSource& getPoint);

    float OrSize() const { return orSize; }
    eng::Vec3 TargetPos() const { return targetPos; }
    bool InDrag() const { return inDrag; }
    bool InnerBlockDrag() const { return innerBlockDrag; }
    bool IsZooming() const { return isZooming; }
    eng::Camera* GetCamera() const { return m_camera; }

private:
    void HandleDrag();
    void HandleTouchZoom();
    void HandleMouseScroll();
    float GetTouchDistanceChange();
    void UpdateCameraTransform();
    // After a zoom: pull the target back inside the area of the zoom level it is heading for.
    void LimitAfterZoom();
    float CameraSize() const;
    void SetSize(float size);
    float RateOf(float size) const;
    eng::Vec2 Corner(bool inner, Four_Angle pos, float rate) const;
    CornerSource InnerArea(float rate) const;
    CornerSource OuterArea(float rate) const;

    eng::Camera* m_camera = nullptr;
    eng::Vec3 targetPos{0.f};
    float orSize = 0.f;
    bool inDrag = false;
    eng::Vec3 DragPos{0.f};
    bool innerBlockDrag = false;
    bool zoomLimitEasing = false;
    bool isZooming = false;
    float InitDistance = 0.f;
    float ThisDistance = 0.f;
};

}  // namespace Quorrel::QvCamera
