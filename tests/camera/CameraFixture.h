// A headless engine with physics and per-frame input, fingers that press, move and lift in screen
// pixels (origin bottom-left), and a rig camera with a small allowed area around the origin.
#pragma once

#include <gtest/gtest.h>

#include "camera/rig/CameraController.h"
#include "camera/rig/ViewableCameraArea.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace cameratest {

constexpr float SCREEN_W = 540.f;
constexpr float SCREEN_H = 960.f;

class CameraFixture : public ::testing::Test {
protected:
    CameraFixture();
    ~CameraFixture() override;

    void Step(int frames = 1);
    void Press(int finger, eng::Vec2 at);
    void Move(int finger, eng::Vec2 to);
    void Lift(int finger, eng::Vec2 at);
    // Press, move in `steps` frames, keep holding (no lift).
    void DragHeld(eng::Vec2 from, eng::Vec2 to, int steps = 10);

    // A camera looking straight down from `height` over the origin, with its rig switched on.
    Quorrel::QvCamera::CameraController* MakeRig(float height = 20.f, float fieldOfView = 30.f);
    // An area object whose inner corners are a square of half-size `half` around `centre`.
    Quorrel::QvCamera::ViewableCameraArea* MakeArea(const char* name, eng::Vec2 centre, float half, float edge);

    eng::Engine engine;
    eng::LogCapture log;
};

}  // namespace cameratest
