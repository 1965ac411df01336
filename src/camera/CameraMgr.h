// The one game camera: jumps and glides between the city's and the battle's camera points, and in
// building mode lets the rig pan and zoom, turns taps on buildings into unlock requests and tracks
// whether the next floor to unlock is on screen.
#pragma once

#include <string_view>

#include "camera/CameraHooks.h"
#include "camera/ScreenShake.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "frame/bus/TypedBus.h"
#include "frame/SingletonMonoBehavior.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace Quorrel::QvCamera {
class CameraController;
}

class CameraMgr : public SingletonMonoBehavior<CameraMgr> {
public:
    static constexpr std::string_view CLASS_NAME = "CameraMgr";
    // The camera object the boot brings in when the scene has none.
    static constexpr std::string_view PREFAB_PATH = "Prefab/Camera/CameraMgr";
    static constexpr const char* CAMERA_CHILD = "RoomCamera";
    static constexpr const char* CLICK_LAYER = "ClickTrigger";
    static constexpr const char* UNLOCK_TAG = "UnlockBuild";
    static constexpr float GLIDE_SECONDS = 0.5f;
    static constexpr float DRAG_PIXELS = 100.f;
    static constexpr float CLICK_DISTANCE = 200.f;
    // Taps count only below this many open windows; clicks only up to one fewer.
    static constexpr int TAP_WINDOW_LIMIT = 3;

    // The scene's camera manager, else one made from the shipped camera object.
    static CameraMgr& Install();

    // Battle field of view by screen aspect (width / height): wide tablets 36, phones 32, tall phones 38.
    static float BattleFieldOfView(float aspect);

    void Awake() override;
    void Update() override;
    // The shake goes on after everything has moved the camera, and comes off before the next frame does.
    void LateUpdate() override;
    // Handlers must not outlive the object they are bound to.
    void OnDestroy() override { ClearMsg(); }

    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();

    // The first-level tutorial starts its battle directly.
    void SetGuideStart();
    // Whether the next floor to unlock is on screen; false when there is none.
    bool ClosestLast() const;
    bool CheckInCamera(eng::Vec3 point) const;
    void CheckClick();

    eng::Camera* m_camera = nullptr;
    eng::Transform* trans = nullptr;
    Quorrel::QvCamera::CameraController* cameraCtrl = nullptr;
    float gameSize = 32.f;
    float mainSize = 20.f;
    float idleSize = 20.f;
    bool IsClosest = false;
    bool isDown = false;
    eng::Vec2 downPos{0.f};
    eng::Vec2 curPos{0.f};
    ScreenShake shake;

private:
    void MinusHP();
    void ApplyShake();
    void RemoveShake();

    void CameraToMain();
    void ExitCastle();
    void CameraToIdle(const msg::CameraToIdle& m);
    void CameraToBattle();
    void CameraToLastLockFloor();

    void SetControl(bool on);
    void JumpTo(const eng::Transform& point, float fieldOfView);
    // Field of view, rotation and position together; `then` runs when the move completes.
    void GlideTo(const eng::Transform& point, float fieldOfView, std::function<void()> then);
    void StopGlide();
    void TapCheck();
    void CheckFloorVisibility();
    int OpenWindows() const;

    // What the last shake moved, so that exactly that comes off again.
    eng::Ref<eng::Camera> shaken_;
    eng::Vec3 shakeDelta_{0.f};
    eng::Vec3 shakenAt_{0.f};
    Subscriptions subs_;
};
