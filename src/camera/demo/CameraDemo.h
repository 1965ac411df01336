// An on-screen panel for trying the rig in a scene: focus two goals, stop a focus, toggle easing and
// cycle the frame rate.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Quorrel::QvCamera {
class CameraController;
}

namespace Quorrel::QvCamera::Demo {

class CameraDemo : public eng::Component {
public:
    static constexpr std::array<int, 3> FRAME_RATES = {60, 30, 15};

    std::string_view TypeName() const override { return "CameraDemo"; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    eng::Ref<eng::GameObject> FocusGoal;
    eng::Ref<eng::GameObject> FocusGoal2_YWithoutGroundY;
    eng::Ref<CameraController> cameraController;
    bool EnableFrameRate = false;
    int FrameRate = FRAME_RATES[0];

    // Where a chosen frame rate goes (the application's frame limiter); the wiring sets it.
    static inline std::function<void(int)> applyTargetFrameRate;

    // The panel's buttons, so a run without a pointer on them can press them too.
    void PressFocus();
    void PressStopFocus();
    void PressEasing();
    void PressFocusRaised();
    void PressFrameRate();

private:
    CameraController* Controller();
    static void ApplyFrameRate(int rate);
    void Focus(const eng::Ref<eng::GameObject>& goal, const char* missing);

    std::size_t rateIndex_ = 0;
};

}  // namespace Quorrel::QvCamera::Demo
