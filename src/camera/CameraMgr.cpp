#include "camera/CameraMgr.h"

#include <string>

#include "battle/BattleMgr.h"
#include "camera/rig/CameraController.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics.h"
#include "frame/bus/Send.h"
#include "frame/ToolMgr.h"
#include "frame/WindowOpener.h"

namespace {

eng::Transform* Ask(const std::function<eng::Transform*()>& link) { return link ? link() : nullptr; }

bool InViewport(const eng::Camera& camera, eng::Vec3 point) {
    const eng::Vec3 v = camera.WorldToViewportPoint(point);
    return v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
}

}  // namespace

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
    gameSize = BattleFieldOfView(screen.y > 0.f ? screen.x / screen.y : 1.f);
    SetControl(false);
    if (!(links.isNormalGuide && links.isNormalGuide())) CameraToMain({});
    InitMsg();
}

void CameraMgr::Clear() { ClearMsg(); }

#define QK_CAMERA_MESSAGES(X) \
    X(CameraToMain)           \
    X(ExitCastle)             \
    X(CameraToIdle)           \
    X(CameraToBattle)         \
    X(StartBattle)            \
    X(EnableCameraCtrl)       \
    X(CameraToLastLockFloor)

void CameraMgr::InitMsg() {
    ClearMsg();  // a second Init must not double the handlers
#define QK_REGISTER(msg) Send::RegisterMsg(SendType::msg, MakeCallback(this, &CameraMgr::msg));
    QK_CAMERA_MESSAGES(QK_REGISTER)
#undef QK_REGISTER
}

void CameraMgr::ClearMsg() {
#define QK_UNREGISTER(msg) Send::UnregisterMsg(SendType::msg, MakeCallback(this, &CameraMgr::msg));
    QK_CAMERA_MESSAGES(QK_UNREGISTER)
#undef QK_UNREGISTER
}

#undef QK_CAMERA_MESSAGES

void CameraMgr::CameraToMain(const Payload&) {
    SetControl(false);
    eng::Transform* point = Ask(links.mainPoint);
    if (!point) eng::Log::Warning("CameraMgr: no main camera point");
    if (point) JumpTo(*point, mainSize);
}

void CameraMgr::ExitCastle(const Payload&) {
    SetControl(false);
    eng::Transform* point = Ask(links.mainPoint);
    auto then = [] { FrameWindows::Open("MainWindow"); };
    if (point) {
        GlideTo(*point, mainSize, then);
    } else {
        eng::Log::Warning("CameraMgr: no main camera point");
        then();
    }
}

void CameraMgr::CameraToIdle(const Payload& p) {
    const bool fromMain = p.GetBool(0);
    eng::Transform* point = Ask(links.castlePoint);
    auto then = [this, fromMain] {
        SetControl(true);
        if (eng::Transform* at = Ask(links.castlePoint); at && cameraCtrl) {
            cameraCtrl->SetCameraPos(at->position(), false);
            cameraCtrl->SetCameraView(idleSize);
        }
        FrameWindows::Open("CityWindow");
        if (fromMain && links.buildGuideWaitsForCamera && links.buildGuideWaitsForCamera() && links.nextBuildGuide)
            links.nextBuildGuide();
    };
    if (point) {
        GlideTo(*point, idleSize, then);
    } else {
        eng::Log::Warning("CameraMgr: no castle camera point");
        then();
    }
}

void CameraMgr::CameraToBattle(const Payload&) {
    eng::Transform* point = Ask(links.battlePoint);
    if (!point) eng::Log::Warning("CameraMgr: no battle camera point");
    if (point) JumpTo(*point, gameSize);
}

void CameraMgr::SetGuideStart() { CameraToBattle({}); }

void CameraMgr::StartBattle(const Payload&) { SetControl(false); }

void CameraMgr::EnableCameraCtrl(const Payload&) { SetControl(true); }

void CameraMgr::CameraToLastLockFloor(const Payload&) {
    eng::Transform* floor = Ask(links.nextUnlockFloorPoint);
    if (!floor || !cameraCtrl) return;
    cameraCtrl->FocusMove(floor->position());
    cameraCtrl->SetCameraView(idleSize);
}

void CameraMgr::SetControl(bool on) {
    if (cameraCtrl) cameraCtrl->SetCameraUpdate(on);
}

void CameraMgr::JumpTo(const eng::Transform& point, float fieldOfView) {
    if (!trans || !m_camera) return;
    StopGlide();  // a jump overrides a glide under way
    trans->SetPosition(point.position());
    trans->SetRotation(point.rotation());
    m_camera->fieldOfView = fieldOfView;
}

void CameraMgr::GlideTo(const eng::Transform& point, float fieldOfView, std::function<void()> then) {
    if (!trans || !m_camera) {
        if (then) then();
        return;
    }
    StopGlide();
    eng::Camera* camera = m_camera;
    eng::tween::To([camera] { return camera->fieldOfView; }, [camera](float v) { camera->fieldOfView = v; },
                   fieldOfView, GLIDE_SECONDS)
        .SetTarget(trans);
    eng::tween::Rotate(*trans, point.eulerAngles(), GLIDE_SECONDS);
    eng::tween::Move(*trans, point.position(), GLIDE_SECONDS).OnComplete(std::move(then));
}

void CameraMgr::StopGlide() {
    if (trans) eng::tween::Kill(*trans);
}

void CameraMgr::Update() {
    if (BattleMgr::Instance().state == BattleState::Build) TapCheck();
    if (m_camera && cameraCtrl && cameraCtrl->OpenCameraUpdate) CheckFloorVisibility();
}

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
    if (ToolMgr::Instance().CheckClickOnUI() || OpenWindows() > TAP_WINDOW_LIMIT - 1) return;
    if (!m_camera) return;
    eng::RaycastHit hit;
    // The clickable buildings are triggers on their own layer.
    if (!eng::Physics::RaycastFromScreen(*m_camera, eng::Input::mousePosition(), CLICK_DISTANCE,
                                         eng::Layers::Mask(CLICK_LAYER), hit, true))
        return;
    if (eng::GameObject* go = hit.gameObject(); go && go->CompareTag(UNLOCK_TAG))
        Send::SendMsg(SendType::CheckUnlockBuild, {});
}

void CameraMgr::CheckFloorVisibility() {
    const bool closest = ClosestLast();
    if (closest == IsClosest) return;
    IsClosest = closest;
    Send::SendMsg(SendType::CameraClosetChange, {});
}

bool CameraMgr::ClosestLast() const {
    eng::Transform* floor = Ask(links.nextUnlockFloorPoint);
    return floor && CheckInCamera(floor->position());
}

bool CameraMgr::CheckInCamera(eng::Vec3 point) const {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) camera = m_camera;
    return camera && InViewport(*camera, point);
}

int CameraMgr::OpenWindows() const { return links.openWindowsWithoutGuide ? links.openWindowsWithoutGuide() : 0; }
