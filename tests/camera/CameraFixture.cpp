/*
 * Runs a small engine at a fixed sixty frames a second and feeds it queued touches, so a test
 * decides exactly what each frame sees. Pointer events wait in the input queue until a frame runs,
 * which is why a press or move needs a Step before its effect can be checked. Input state is
 * global and is reset on both ends of a test.
 */
#include "CameraFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace cameratest {

using eng::Input;
using eng::TouchPhase;
using eng::Vec2;
using Quorrel::QvCamera::CameraController;
using Quorrel::QvCamera::ViewableCameraArea;

CameraFixture::CameraFixture() {
    Input::Reset();
    Input::SetScreenSize(static_cast<int>(SCREEN_W), static_cast<int>(SCREEN_H));
    eng::PhysicsWorld::Install(engine);
    engine.AddSystem(eng::FramePhase::Input, [] { Input::BeginFrame(); }, "test input");
}

CameraFixture::~CameraFixture() { Input::Reset(); }

void CameraFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60.f);
}

// The input queue takes window pixels from the top; the tests think in the cameras' bottom-left pixels.
void CameraFixture::Press(int finger, Vec2 at) { Input::QueuePointer(finger, at.x, SCREEN_H - at.y, TouchPhase::Began); }
void CameraFixture::Move(int finger, Vec2 to) { Input::QueuePointer(finger, to.x, SCREEN_H - to.y, TouchPhase::Moved); }
void CameraFixture::Lift(int finger, Vec2 at) { Input::QueuePointer(finger, at.x, SCREEN_H - at.y, TouchPhase::Ended); }

void CameraFixture::DragHeld(Vec2 from, Vec2 to, int steps) {
    Press(0, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // The fraction ends at exactly 1, so the last move lands on the target. With 10 steps over
        // 400 pixels, each frame moves the finger 40.
        Move(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
}

CameraController* CameraFixture::MakeRig(float height, float fieldOfView) {
    eng::GameObject* go = engine.scene().CreateGameObject("Rig");
    go->SetTag("MainCamera");
    go->transform().SetPosition(eng::Vec3(0.f, height, 0.f));
    // A pitch of 90 degrees turns the camera to look straight down.
    go->transform().SetEulerAngles(eng::Vec3(90.f, 0.f, 0.f));
    eng::Camera* cam = go->AddComponent<eng::Camera>();
    cam->fieldOfView = fieldOfView;
    return go->AddComponent<CameraController>();
}

ViewableCameraArea* CameraFixture::MakeArea(const char* name, Vec2 centre, float half, float edge) {
    eng::GameObject* go = engine.scene().CreateGameObject(name);
    // The area is planar: the y of a Vec2 is the world z.
    go->transform().SetPosition(eng::Vec3(centre.x, 0.f, centre.y));
    auto* area = go->AddComponent<ViewableCameraArea>();
    area->innerRightBot = Vec2(half, -half);
    area->innerLeftBot = Vec2(-half, -half);
    area->innerLeftTop = Vec2(-half, half);
    area->innerRightTop = Vec2(half, half);
    area->EdgeRange = edge;
    // Corners are cached, so they must be recomputed after the offsets and edge width change.
    area->RefreshAreaPoints();
    return area;
}

}  // namespace cameratest
