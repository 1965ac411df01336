/*
 * Pans and zooms a camera by steering two goals, targetPos for its position and orSize for its
 * view size. Update reads drag, pinch and wheel input and changes only the goals; LateUpdate then
 * moves the camera towards them. SetCameraPos is the exception and places the camera at once. A
 * focus glide uses the same position goal and holds innerBlockDrag to keep drags out until it
 * arrives or is stopped. The allowed ground area is a quad blended from two areas by the zoom
 * rate, so a limit has to be computed for a given zoom.
 */
#include "camera/rig/CameraController.h"

#include <algorithm>
#include <limits>

#include "camera/rig/CameraTool.h"
#include "camera/rig/ViewableCameraArea.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Quorrel::QvCamera {
namespace {

constexpr float ARRIVED_SQUARED = 0.01f;  // within 0.1 of the target
// Closer to the goal than this the size is left alone, so the view can rest slightly short of
// orSize.
constexpr float SIZE_EPSILON = 0.1f;
// The wheel arrives in notches; a notch is a tenth of the sensitivity, so one turn of a desktop
// wheel steps the view (4 degrees at the default) instead of crossing the whole zoom range.
constexpr float WHEEL_PER_NOTCH = 0.1f;

bool Lifted(const eng::Touch& t) { return t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled; }

// The fingers still down this frame, in touch order; a finger that lifted stays listed for its last frame.
struct Fingers {
    int down = 0;
    bool anyLifted = false;
    const eng::Touch* first = nullptr;
    const eng::Touch* second = nullptr;
};

// Fingers beyond the second are counted but not kept. Callers test `down`, so three fingers
// neither drag nor change the zoom.
Fingers ReadFingers() {
    Fingers f;
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
        const eng::Touch& t = eng::Input::GetTouch(i);
        if (Lifted(t)) {
            f.anyLifted = true;
            continue;
        }
        ++f.down;
        if (!f.first) f.first = &t;
        else if (!f.second) f.second = &t;
    }
    return f;
}

}  // namespace

using eng::Vec2;
using eng::Vec3;

void CameraController::Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) {
    using eng::json::Get;
    OpenCameraUpdate = Get(fields, "OpenCameraUpdate", OpenCameraUpdate);
    OpenCameraDrag = Get(fields, "OpenCameraDrag", OpenCameraDrag);
    OpenCameraZoom = Get(fields, "OpenCameraZoom", OpenCameraZoom);
    EnableViewBlockRange = Get(fields, "EnableViewBlockRange", EnableViewBlockRange);
    GroundY = Get(fields, "GroundY", GroundY);
    minGraphicSize = Get(fields, "minGraphicSize", minGraphicSize);
    maxGraphicSize = Get(fields, "maxGraphicSize", maxGraphicSize);
    RollerSensitivity = Get(fields, "RollerSensitivity", RollerSensitivity);
    zoomSmoothSpeed = Get(fields, "zoomSmoothSpeed", zoomSmoothSpeed);
    BaseY = Get(fields, "BaseY", BaseY);
    moveSmoothSpeed = Get(fields, "moveSmoothSpeed", moveSmoothSpeed);
    OpenDratAtPointUI = Get(fields, "OpenDratAtPointUI", OpenDratAtPointUI);
    OpenEasing = Get(fields, "OpenEasing", OpenEasing);
    // Areas are named by their path from the prefab root.
    if (auto path = Get<std::string>(fields, "AreaMaxSize", ""); !path.empty())
        AreaMaxSize = ctx.ResolveComponent<ViewableCameraArea>(path);
    if (auto path = Get<std::string>(fields, "AreaMinSize", ""); !path.empty())
        AreaMinSize = ctx.ResolveComponent<ViewableCameraArea>(path);
}

void CameraController::Awake() {
    m_camera = gameObject()->GetComponent<eng::Camera>();
    // The camera must sit on this same object. Without one the component switches itself off, and
    // the public methods still check m_camera because they can be called anyway.
    if (!m_camera) {
        eng::Log::Warning("挂载错误，身上没有摄像机");
        SetEnabled(false);
    }
}

void CameraController::OnEnable() {
    if (!m_camera) return;
    // Both goals start from the camera's own state; otherwise the first LateUpdate would pull it
    // towards the zero defaults.
    targetPos = m_camera->transform().position();
    orSize = CameraSize();
}

void CameraController::SetCameraUpdate(bool on) {
    // Only the change from off to on resets the state, so calling this again while already on
    // leaves a drag or glide running.
    if (on && !OpenCameraUpdate && m_camera) {
        targetPos = m_camera->transform().position();
        orSize = CameraSize();
        // Whatever was under way when it went off is over.
        inDrag = isZooming = zoomLimitEasing = innerBlockDrag = false;
    }
    OpenCameraUpdate = on;
}

void CameraController::Update() {
    if (!OpenCameraUpdate || !m_camera) return;
    // The drag goes first and so sees isZooming from the frame before. On the frame a pinch ends
    // it is still blocked, which gives GetTouchDistanceChange time to set a fresh DragPos before
    // the drag resumes.
    HandleDrag();
    if (OpenCameraZoom) {
        HandleTouchZoom();
        HandleMouseScroll();
    }
}

void CameraController::LateUpdate() {
    // A focus glide also needs the drag or the zoom switch on, because its movement happens in
    // this step.
    if (!OpenCameraUpdate || !m_camera || !(OpenCameraDrag || OpenCameraZoom)) return;
    UpdateCameraTransform();
}

void CameraController::HandleDrag() {
    if (!OpenCameraDrag) return;
    const Fingers f = ReadFingers();
    // inDrag is left as it is here, so a drag interrupted by a pinch carries on with the finger
    // that stays down.
    if (innerBlockDrag || isZooming || f.down >= 2) return;
    const Vec3 cameraPos = m_camera->transform().position();
    if (f.down == 1 && f.first->phase == eng::TouchPhase::Began) {
        DragPos = GetMousePointInPlane(BaseY, f.first->position);
        // Touching down drops whatever movement was left, so the view halts under the finger.
        targetPos = cameraPos;
        if (OpenDratAtPointUI && CameraTool::ScenePosOnUI(f.first->position)) {
            eng::Log::Info("当前触摸在UI上");
        } else {
            inDrag = true;
        }
    } else if (f.down == 0 && f.anyLifted) {
        inDrag = false;
        // With easing on, a drag may reach into the outer area. On release the target goes back to
        // the nearest point of the inner outline and the camera follows it there.
        if (EnableViewBlockRange) {
            const CornerSource inner = InnerArea(HeightRate());
            if (IsOutOfBounds(targetPos, inner)) targetPos = LimitPosition(targetPos, inner);
        }
    }
    if (inDrag && f.down == 1) {
        // The grabbed ground point stays under the finger.
        const Vec3 p = GetMousePointInPlane(BaseY, f.first->position);
        // Moves the camera against the finger: with the camera at x = 0, the ground grabbed at x =
        // 10 and the finger now over x = 12, the new x is -2. Both ground points are taken at
        // BaseY, so the height cancels out.
        Vec3 candidate = cameraPos - p + DragPos;
        if (EnableViewBlockRange) {
            const CornerSource area = OpenEasing ? OuterArea(HeightRate()) : InnerArea(HeightRate());
            if (IsOutOfBounds(candidate, area)) candidate = LimitPosition(candidate, area);
        }
        targetPos = candidate;
    }
}

// Returns how many pixels the two fingers moved apart since the last reading, negative when they
// close. InitDistance follows along: a spread from 200 to 250 returns 50, and the next change is
// measured from 250.
float CameraController::GetTouchDistanceChange() {
    const Fingers f = ReadFingers();
    if (f.down == 2) {
        isZooming = true;
        const float distance = glm::length(f.first->position - f.second->position);
        if (f.first->phase == eng::TouchPhase::Began || f.second->phase == eng::TouchPhase::Began) {
            // A finger that has just landed sets a new reference, so the view doesn't jump by the
            // distance between the old and new pair.
            InitDistance = ThisDistance = distance;
            return 0.f;
        }
        if (f.first->phase == eng::TouchPhase::Moved || f.second->phase == eng::TouchPhase::Moved) {
            ThisDistance = distance;
            const float change = ThisDistance - InitDistance;
            InitDistance = ThisDistance;
            return change;
        }
        return 0.f;
    }
    if (isZooming && f.down <= 1) {
        isZooming = false;
        zoomLimitEasing = false;
        // The finger left behind grabs the ground where it rests, so the drag goes on without a jump.
        if (f.down == 1) DragPos = GetMousePointInPlane(BaseY, f.first->position);
        // Ends any pull left over from the zoom limit, so the target starts again from where the
        // camera really is.
        targetPos = m_camera->transform().position();
    }
    return 0.f;
}

void CameraController::HandleTouchZoom() {
    // This call also updates isZooming, so it must come before the check below.
    const float change = GetTouchDistanceChange();
    if (!isZooming) return;
    const float width = std::max(1.f, eng::Input::screenSize().x);
    // Dividing by the screen width makes the zoom depend on the share of the screen covered:
    // spreading by 96 pixels on a 1920 wide screen at sensitivity 40 lowers the size by 2.
    // std::clamp requires minGraphicSize not to exceed maxGraphicSize.
    orSize = std::clamp(orSize - change * RollerSensitivity / width, minGraphicSize, maxGraphicSize);
    LimitAfterZoom();
}

void CameraController::HandleMouseScroll() {
    const float amount = eng::Input::zoomDelta() * WHEEL_PER_NOTCH * RollerSensitivity;
    // No non-zero float is smaller than this bound, so only an exact zero is turned away and the
    // faintest scroll still counts.
    if (std::abs(amount) < std::numeric_limits<float>::denorm_min()) return;
    orSize = std::clamp(orSize - amount, minGraphicSize, maxGraphicSize);
    // A negative amount raises orSize. The wheel checks the area only in that direction, while a
    // pinch checks it in both.
    if (amount < 0.f) LimitAfterZoom();
}

void CameraController::LimitAfterZoom() {
    if (!EnableViewBlockRange) return;
    const CornerSource inner = InnerArea(RateOf(orSize));
    if (!IsOutOfBounds(targetPos, inner)) return;
    targetPos = LimitPosition(targetPos, inner);
    // Makes the pull glide even when OpenEasing is off; without it the camera would snap to the
    // edge.
    zoomLimitEasing = true;
}

void CameraController::UpdateCameraTransform() {
    eng::Transform& t = m_camera->transform();
    const Vec3 pos = t.position();
    const Vec3 toTarget = targetPos - pos;
    if (glm::dot(toTarget, toTarget) >= ARRIVED_SQUARED) {
        if (innerBlockDrag || zoomLimitEasing || (OpenEasing && moveSmoothSpeed > 0.f)) {
            // Covers a share of the remaining distance, so the glide slows as it nears: speed 10
            // and a 0.02 second frame give a fifth of the way. The clamp makes a long frame land
            // on the target instead of passing it.
            t.SetPosition(pos + toTarget * std::clamp(moveSmoothSpeed * eng::Time::deltaTime(), 0.f, 1.f));
        } else {
            t.SetPosition(targetPos);
        }
    } else {
        // Arrival ends a focus glide, and from here on drags are accepted again.
        innerBlockDrag = false;
        zoomLimitEasing = false;
    }
    const float size = CameraSize();
    if (std::abs(size - orSize) >= SIZE_EPSILON)
        SetSize(size + (orSize - size) * std::clamp(zoomSmoothSpeed * eng::Time::deltaTime(), 0.f, 1.f));
}

// The camera keeps its height and rotation and shifts over the ground until the goal lies on the
// view ray through the chosen screen point. The target isn't held to the view area here.
void CameraController::FocusMove(Vec3 focuseGoal, Vec2 scenePosRate) {
    if (!m_camera) return;
    innerBlockDrag = true;
    inDrag = false;
    const Vec2 s = scenePosRate * eng::Input::screenSize();
    const Vec3 d = CameraTool::GetCameraDir(*m_camera, s);
    // The ground point whose view ray through s also passes the goal, wherever the goal's height.
    const Vec3 g = CameraTool::TruncatedLines(focuseGoal, d, GroundY);
    const Vec3 m = GetMousePointInPlane(GroundY, s);
    const Vec3 cam = m_camera->transform().position();
    // The screen point now looks at m and should look at g, so the camera moves by g - m: with
    // cam.x = 1, m.x = 3 and g.x = 8 the target x is 6.
    targetPos = Vec3(g.x + cam.x - m.x, cam.y, g.z + cam.z - m.z);
}

void CameraController::StopFocus() {
    // Without this the camera would go on towards the old goal after the block is lifted.
    if (m_camera) targetPos = m_camera->transform().position();
    innerBlockDrag = false;
}

void CameraController::SetCameraView(float value) { orSize = std::clamp(value, minGraphicSize, maxGraphicSize); }

void CameraController::SetCameraPos(Vec3 pos, bool isAllowOuter) {
    if (!isAllowOuter && EnableViewBlockRange) {
        const CornerSource inner = InnerArea(HeightRate());
        if (IsOutOfBounds(pos, inner)) pos = LimitPosition(pos, inner);
    }
    // Target and camera are set together, so this is a jump and the next LateUpdate has nothing to
    // glide to.
    targetPos = pos;
    if (m_camera) m_camera->transform().SetPosition(pos);
}

float CameraController::HeightRate() const { return RateOf(m_camera ? CameraSize() : orSize); }

float CameraController::RateOf(float size) const {
    if (maxGraphicSize == minGraphicSize) return minGraphicSize;
    // With bounds 15 and 40, a size of 20 gives 0.2. Sizes outside the bounds count as the nearer
    // one.
    return std::clamp((size - minGraphicSize) / (maxGraphicSize - minGraphicSize), 0.f, 1.f);
}

Vec2 CameraController::GetInnerPos(Four_Angle pos) const { return Corner(true, pos, HeightRate()); }

Vec2 CameraController::GetOutPos(Four_Angle pos) const { return Corner(false, pos, HeightRate()); }

// Rate 0 gives the corner of the AreaMinSize quad, rate 1 that of AreaMaxSize: x = 10 and x = 30
// at rate 0.25 give 15. Without AreaMinSize the larger area serves at every zoom; without
// AreaMaxSize each corner is the origin, so the range limit needs it.
Vec2 CameraController::Corner(bool inner, Four_Angle pos, float rate) const {
    ViewableCameraArea* maxArea = AreaMaxSize.Get();
    if (!maxArea) return Vec2(0.f);
    ViewableCameraArea* minArea = AreaMinSize.Get();
    if (!minArea) minArea = maxArea;
    const auto i = static_cast<std::size_t>(pos);
    const Vec2 small = inner ? minArea->GetInnerPoints()[i] : minArea->GetOuterPoints()[i];
    const Vec2 large = inner ? maxArea->GetInnerPoints()[i] : maxArea->GetOuterPoints()[i];
    return glm::mix(small, large, std::clamp(rate, 0.f, 1.f));
}

// The rate is fixed when the function is made, while the corners are read at each call. It holds
// `this`, so it must not outlive the controller.
CameraController::CornerSource CameraController::InnerArea(float rate) const {
    return [this, rate](Four_Angle a) { return Corner(true, a, rate); };
}

CameraController::CornerSource CameraController::OuterArea(float rate) const {
    return [this, rate](Four_Angle a) { return Corner(false, a, rate); };
}

Vec3 CameraController::GetMousePointInPlane(float y, Vec2 scenePos) const {
    if (!m_camera) return Vec3(scenePos, 0.f);
    // Starting on the near plane also suits an orthographic camera, where each pixel has a ray
    // origin of its own.
    const Vec3 onNear = m_camera->ScreenToWorldPoint(Vec3(scenePos, m_camera->nearClipPlane));
    return CameraTool::TruncatedLines(onNear, CameraTool::GetCameraDir(*m_camera, scenePos), y);
}

// Works on the ground plane, with world z as the second coordinate. The corners are passed in
// order round the outline, as the quad test requires.
bool CameraController::IsOutOfBounds(Vec3 goalPos, const CornerSource& getPoint) {
    return !CameraTool::IsPointInsideQuad(Vec2(goalPos.x, goalPos.z), getPoint(Four_Angle::rightBot),
                                          getPoint(Four_Angle::leftBot), getPoint(Four_Angle::leftTop),
                                          getPoint(Four_Angle::rightTop));
}

// The result lies on the outline even for a point well inside, so callers check IsOutOfBounds
// first. The height is kept.
Vec3 CameraController::LimitPosition(Vec3 cameraShouldAt, const CornerSource& getPoint) {
    const Vec2 onOutline = CameraTool::FindClosestPoint(
        Vec2(cameraShouldAt.x, cameraShouldAt.z), getPoint(Four_Angle::rightBot), getPoint(Four_Angle::leftBot),
        getPoint(Four_Angle::leftTop), getPoint(Four_Angle::rightTop));
    return Vec3(onOutline.x, cameraShouldAt.y, onOutline.y);
}

// The size is the orthographic size or the field of view, depending on the camera, and
// minGraphicSize and maxGraphicSize are in that same unit.
float CameraController::CameraSize() const {
    if (!m_camera) return orSize;
    return m_camera->orthographic ? m_camera->orthographicSize : m_camera->fieldOfView;
}

// Needs a camera; LateUpdate has checked for one before this is reached.
void CameraController::SetSize(float size) {
    if (m_camera->orthographic) m_camera->orthographicSize = size;
    else m_camera->fieldOfView = size;
}

}  // namespace Quorrel::QvCamera
