/*
 * Draws a panel of buttons on each GUI pass and turns presses into calls on the scene's camera rig
 * or into a new frame rate. A press goes through one of the Press methods, so a caller without a
 * pointer takes the same path as the panel. The rig is reached through Controller(), and a press
 * that needs it does nothing while none is found. Frame rates leave through the
 * applyTargetFrameRate hook.
 */
#include "camera/demo/CameraDemo.h"

#include <fmt/format.h>

#include "camera/rig/CameraController.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Gui.h"

namespace Quorrel::QvCamera::Demo {
namespace {
constexpr float BUTTON_WIDTH = 200.f;
constexpr float BUTTON_HEIGHT = 80.f;
}  // namespace

void CameraDemo::Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) {
    using eng::json::Get;
    if (auto path = Get<std::string>(fields, "FocusGoal", ""); !path.empty()) FocusGoal = ctx.Resolve(path);
    if (auto path = Get<std::string>(fields, "FocusGoal2_YWithoutGroundY", ""); !path.empty())
        FocusGoal2_YWithoutGroundY = ctx.Resolve(path);
    if (auto path = Get<std::string>(fields, "cameraController", ""); !path.empty())
        cameraController = ctx.ResolveComponent<CameraController>(path);
    EnableFrameRate = Get(fields, "EnableFrameRate", EnableFrameRate);
    FrameRate = Get(fields, "FrameRate", FrameRate);
}

void CameraDemo::Start() {
    rateIndex_ = 0;
    ApplyFrameRate(FRAME_RATES[rateIndex_]);
}

void CameraDemo::Update() {
    // Applied again on each update, so while this is on FrameRate wins over a preset picked with
    // the button.
    if (EnableFrameRate) ApplyFrameRate(FrameRate);
}

void CameraDemo::ApplyFrameRate(int rate) {
    // Calling an empty std::function throws, so rates are dropped until the hook is set.
    if (applyTargetFrameRate) applyTargetFrameRate(rate);
}

CameraController* CameraDemo::Controller() {
    // Searched for again whenever the reference is empty, so a rig that appears late is still
    // picked up.
    if (!cameraController) cameraController = eng::FindObjectOfType<CameraController>();
    return cameraController.Get();
}

void CameraDemo::Focus(const eng::Ref<eng::GameObject>& goal, const char* missing) {
    if (!goal) {
        eng::Log::Info(missing);
        return;
    }
    if (CameraController* c = Controller()) c->FocusMove(goal->transform().position());
}

void CameraDemo::PressFocus() { Focus(FocusGoal, "FocusGoal == null"); }

void CameraDemo::PressStopFocus() {
    if (CameraController* c = Controller()) c->StopFocus();
}

void CameraDemo::PressEasing() {
    if (CameraController* c = Controller()) c->OpenEasing = !c->OpenEasing;
}

void CameraDemo::PressFocusRaised() { Focus(FocusGoal2_YWithoutGroundY, "FocusGoal2_YWithoutGroundY == null"); }

void CameraDemo::PressFrameRate() {
    // The modulo wraps the index 0, 1, 2, 0, which gives 60, 30, 15 and then 60 again.
    rateIndex_ = (rateIndex_ + 1) % FRAME_RATES.size();
    ApplyFrameRate(FRAME_RATES[rateIndex_]);
    eng::Log::Info(fmt::format("当前帧率: {0}", FRAME_RATES[rateIndex_]));
}

void CameraDemo::OnGUI() {
    eng::GuiStyle style;
    style.fontSize = 24.f;
    style.alignment = eng::TextAnchor::MiddleCenter;
    const eng::Vec2 screen = eng::Input::screenSize();
    // Keeps the column flush with the right edge: a 1920 wide screen gives x = 1720.
    const float x = screen.x - BUTTON_WIDTH;
    auto button = [&](float y, std::string_view text) {
        return eng::GUI::Button(eng::Rect{x, y, BUTTON_WIDTH, BUTTON_HEIGHT}, text, style);
    };
    if (button(10.f, "聚焦")) PressFocus();
    if (button(100.f, "打断聚焦")) PressStopFocus();
    const CameraController* c = Controller();
    // The caption names what a press will do, not the present state; with no rig it shows the
    // turn-on text.
    if (button(200.f, c && c->OpenEasing ? "关闭缓动" : "开启缓动")) PressEasing();
    if (button(300.f, "聚焦Y值差距较大的")) PressFocusRaised();
    const std::string fps = fmt::format("FPS: {0}", FRAME_RATES[rateIndex_]);
    if (eng::GUI::Button(eng::Rect{10.f, screen.y / 2.f - 25.f, 150.f, BUTTON_HEIGHT}, fps, style)) PressFrameRate();
}

}  // namespace Quorrel::QvCamera::Demo
