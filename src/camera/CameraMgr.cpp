/*
 * Moves the game camera between the main, castle and battle viewpoints when bus messages ask for
 * it, by a jump or a timed glide, and switches the player's camera control on and off. Viewpoints
 * are asked of CameraHooks at each move, so they may change or be absent. Init finds the camera
 * and subscribes; until then the moves do nothing to it. Each frame Update takes off the last
 * shake offset before judging taps and floor visibility, and LateUpdate puts a new one on.
 */
#include "camera/CameraMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/rig/CameraController.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics.h"
#include "frame/ToolMgr.h"
#include "frame/WindowOpener.h"
#include "frame/boot/BattleMgr.h"
#include "frame/bus/TypedBus.h"

namespace {

eng::Transform* Ask(const Hook<eng::Transform*()>& point) { return point ? point() : nullptr; }

bool InViewport(const eng::Camera& camera, eng::Vec3 point) {
    const eng::Vec3 v = camera.WorldToViewportPoint(point);
    return v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
}

}  // namespace

// Reuses a registered instance or one already in the scene, and instantiates the prefab when there
// is neither, so repeated calls do not add cameras.
CameraMgr& CameraMgr::Install() {
    if (CameraMgr* existing = Existing()) return *existing;
    if (!eng::FindObjectOfType<CameraMgr>() && !eng::Prefab::Instantiate(PREFAB_PATH))
        eng::Log::Error("CameraMgr: no camera object at " + std::string(PREFAB_PATH));
    return Instance();
}

float CameraMgr::BattleFieldOfView(float aspect) {
    if (aspect > 0.7f) return 36.f;
    if (aspect > 0.5f) return 32.f;
    return 38.f;
}

void CameraMgr::Awake() { CheckDuplicate(); }

void CameraMgr::Init() {
    trans = transform().Find(CAMERA_CHILD);
    m_camera = trans ? trans->gameObject()->GetComponent<eng::Camera>() : nullptr;
    cameraCtrl = trans ? trans->gameObject()->GetComponent<Quorrel::QvCamera::CameraController>() : nullptr;
    if (!m_camera) eng::Log::Error(std::string("CameraMgr: no camera on ") + CAMERA_CHILD);
    const eng::Vec2 screen = eng::Input::screenSize();
    // A screen height of zero would divide by zero, so the aspect counts as 1, which gives 36
    // degrees.
    gameSize = BattleFieldOfView(screen.y > 0.f ? screen.x / screen.y : 1.f);
    SetControl(false);
    // During the first-level tutorial the camera is left where it is; SetGuideStart takes it to
    // the battle point.
    if (!(CameraHooks::Get().isNormalGuide && CameraHooks::Get().isNormalGuide())) CameraToMain();
    InitMsg();
}

void CameraMgr::Clear() { ClearMsg(); }

void CameraMgr::InitMsg() {
    subs_.Clear();  // a second Init must not double the handlers
    // Wraps a member function without parameters as a handler that holds this, so the
    // subscriptions must be cleared before the object goes away.
    auto on = [this](void (CameraMgr::*fn)()) { return [this, fn] { (this->*fn)(); }; };
    subs_.Add(Subscribe<msg::CameraToMain>(on(&CameraMgr::CameraToMain)));
    subs_.Add(Subscribe<msg::ExitCastle>(on(&CameraMgr::ExitCastle)));
    subs_.Add(Subscribe(this, &CameraMgr::CameraToIdle));
    subs_.Add(Subscribe<msg::CameraToBattle>(on(&CameraMgr::CameraToBattle)));
    subs_.Add(Subscribe<msg::StartBattle>([this] { SetControl(false); }));
    subs_.Add(Subscribe<msg::EnableCameraCtrl>([this] { SetControl(true); }));
    subs_.Add(Subscribe<msg::CameraToLastLockFloor>(on(&CameraMgr::CameraToLastLockFloor)));
    subs_.Add(Subscribe<msg::MinusHP>(on(&CameraMgr::MinusHP)));
}

void CameraMgr::ClearMsg() { subs_.Clear(); }

void CameraMgr::CameraToMain() {
    SetControl(false);
    eng::Transform* point = Ask(CameraHooks::Get().mainPoint);
    if (!point) eng::Log::Warning("CameraMgr: no main camera point");
    if (point) JumpTo(*point, mainSize);
}

void CameraMgr::ExitCastle() {
    SetControl(false);
    eng::Transform* point = Ask(CameraHooks::Get().mainPoint);
    auto then = [] { FrameWindows::Open("MainWindow"); };
    if (point) {
        GlideTo(*point, mainSize, then);
    } else {
        eng::Log::Warning("CameraMgr: no main camera point");
        then();
    }
}

void CameraMgr::CameraToIdle(const msg::CameraToIdle& m) {
    // Copied out because the callback can run after the glide, when the message may be gone.
    const bool fromMain = m.fromMain;
    eng::Transform* point = Ask(CameraHooks::Get().castlePoint);
    auto then = [this, fromMain] {
        SetControl(true);
        // Asked again rather than captured, since the point may have changed during the glide.
        if (eng::Transform* at = Ask(CameraHooks::Get().castlePoint); at && cameraCtrl) {
            cameraCtrl->SetCameraPos(at->position(), false);
            cameraCtrl->SetCameraView(idleSize);
        }
        FrameWindows::Open("CityWindow");
        const CameraHooks& hooks = CameraHooks::Get();
        if (fromMain && hooks.buildGuideWaitsForCamera && hooks.buildGuideWaitsForCamera() && hooks.nextBuildGuide)
            hooks.nextBuildGuide();
    };
    if (point) {
        GlideTo(*point, idleSize, then);
    } else {
        eng::Log::Warning("CameraMgr: no castle camera point");
        then();
    }
}

void CameraMgr::CameraToBattle() {
    eng::Transform* point = Ask(CameraHooks::Get().battlePoint);
    if (!point) eng::Log::Warning("CameraMgr: no battle camera point");
    if (point) JumpTo(*point, gameSize);
}

void CameraMgr::SetGuideStart() { CameraToBattle(); }

void CameraMgr::CameraToLastLockFloor() {
    eng::Transform* floor = Ask(CameraHooks::Get().nextUnlockFloorPoint);
    if (!floor || !cameraCtrl) return;
    cameraCtrl->FocusMove(floor->position());
    cameraCtrl->SetCameraView(idleSize);
}

void CameraMgr::SetControl(bool on) {
    if (cameraCtrl) cameraCtrl->SetCameraUpdate(on);
}

// Stops the glide first, because its next step would otherwise overwrite the new position,
// rotation and field of view.
void CameraMgr::JumpTo(const eng::Transform& point, float fieldOfView) {
    if (!trans || !m_camera) return;
    StopGlide();  // a jump overrides a glide under way
    trans->SetPosition(point.position());
    trans->SetRotation(point.rotation());
    m_camera->fieldOfView = fieldOfView;
}

void CameraMgr::GlideTo(const eng::Transform& point, float fieldOfView, std::function<void()> then) {
    if (!trans || !m_camera) {
        // Callers open windows in this callback, so it runs even when there is no camera to move.
        if (then) then();
        return;
    }
    StopGlide();
    eng::Camera* camera = m_camera;
    // This tween drives a field of the camera, not the transform; naming trans as its target lets
    // StopGlide end it together with the other two.
    eng::tween::To([camera] { return camera->fieldOfView; }, [camera](float v) { camera->fieldOfView = v; },
                   fieldOfView, GLIDE_SECONDS)
        .SetTarget(trans);
    eng::tween::Rotate(*trans, point.eulerAngles(), GLIDE_SECONDS);
    eng::tween::Move(*trans, point.position(), GLIDE_SECONDS).OnComplete(std::move(then));
}

void CameraMgr::StopGlide() {
    if (trans) eng::tween::Kill(*trans);
}

void CameraMgr::MinusHP() { shake.Kick(ScreenShake::CASTLE_HIT_PIXELS, ScreenShake::CASTLE_HIT_SECONDS); }

// Normally Update has already removed the offset and the first call finds nothing; it keeps
// offsets from piling up if it has not.
void CameraMgr::LateUpdate() {
    RemoveShake();
    ApplyShake();
}

void CameraMgr::ApplyShake() {
    // Advanced before the checks below, so a shake runs out on time even while no camera can show
    // it.
    const eng::Vec2 px = shake.Tick(eng::Time::deltaTime());
    eng::Camera* camera = eng::Camera::main();
    const float screenHeight = eng::Input::screenSize().y;
    if ((px.x == 0.f && px.y == 0.f) || !camera || camera->orthographic || screenHeight <= 0.f) return;
    eng::Transform& t = camera->transform();
    // Pixels become world units on the ground the camera looks at (or 10 units ahead, looking up).
    const eng::Vec3 forward = t.forward();
    // Distance along the view direction to height zero, at most 50: a camera 10 units up with
    // forward.y of -0.5 gives 20. With a 90 degree view and 1000 pixels of height, one pixel is
    // then 2 * 20 * 1 / 1000 = 0.04 units.
    const float depth = forward.y < -0.05f ? std::min(50.f, t.position().y / -forward.y) : 10.f;
    const float unitsPerPixel = 2.f * depth * std::tan(glm::radians(camera->fieldOfView) * 0.5f) / screenHeight;
    shakeDelta_ = (t.right() * px.x + t.up() * px.y) * unitsPerPixel;
    t.SetPosition(t.position() + shakeDelta_);
    shaken_ = camera;
    // Read back from the transform, because RemoveShake compares positions exactly.
    shakenAt_ = t.position();
}

void CameraMgr::RemoveShake() {
    // A camera moved since (a jump, a glide's step) keeps its new place.
    if (eng::Camera* c = shaken_.Get(); c && c->transform().position() == shakenAt_)
        c->transform().SetPosition(shakenAt_ - shakeDelta_);
    shaken_ = {};
}

void CameraMgr::Update() {
    // Comes first so that the tap ray and the visibility test use the camera's true place, not the
    // shaken one.
    RemoveShake();
    if (BattleMgr::Instance().state == BattleState::Build) TapCheck();
    if (m_camera && cameraCtrl && cameraCtrl->OpenCameraUpdate) CheckFloorVisibility();
}

// A tap is a press and release without a drag. Once the pointer has moved DRAG_PIXELS from where
// it went down, the press is cancelled for good, even if the pointer comes back.
void CameraMgr::TapCheck() {
    const eng::Vec2 pointer = eng::Input::mousePosition();
    if (eng::Input::GetMouseButtonDown(0)) {
        isDown = OpenWindows() < TAP_WINDOW_LIMIT;
        downPos = pointer;
    } else if (eng::Input::GetMouseButton(0)) {
        curPos = pointer;
        if (glm::length(curPos - downPos) >= DRAG_PIXELS) isDown = false;
    }
    if (eng::Input::GetMouseButtonUp(0)) {
        if (isDown) {
            CheckClick();
        } else {
            downPos = curPos = eng::Vec2(0.f);
        }
    }
}

void CameraMgr::CheckClick() {
    // The windows are counted again here, since one may have opened between press and release.
    if (ToolMgr::Instance().CheckClickOnUI() || OpenWindows() > TAP_WINDOW_LIMIT - 1) return;
    if (!m_camera) return;
    eng::RaycastHit hit;
    // The clickable buildings are triggers on their own layer.
    if (!eng::Physics::RaycastFromScreen(*m_camera, eng::Input::mousePosition(), CLICK_DISTANCE,
                                         eng::Layers::Mask(CLICK_LAYER), hit, true))
        return;
    if (eng::GameObject* go = hit.gameObject(); go && go->CompareTag(UNLOCK_TAG))
        Post(msg::CheckUnlockBuild{});
}

void CameraMgr::CheckFloorVisibility() {
    const bool closest = ClosestLast();
    if (closest == IsClosest) return;
    // Stored before posting, so a handler that reads IsClosest sees the new value. The message
    // goes out on a change, not every frame.
    IsClosest = closest;
    Post(msg::CameraClosetChange{});
}

bool CameraMgr::ClosestLast() const {
    eng::Transform* floor = Ask(CameraHooks::Get().nextUnlockFloorPoint);
    return floor && CheckInCamera(floor->position());
}

// Tests against the main camera and falls back to this object's own; with neither, the point
// counts as out of view.
bool CameraMgr::CheckInCamera(eng::Vec3 point) const {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) camera = m_camera;
    return camera && InViewport(*camera, point);
}

int CameraMgr::OpenWindows() const {
    const auto& open = CameraHooks::Get().openWindowsWithoutGuide;
    return open ? open() : 0;
}
