/*
 * Resets the state the UI tests share and gives them helpers to write prefabs, run frames and
 * inject taps. Time, input, the window manager, tweens, log silencing and the journal outlive a
 * single test, so SetUp and TearDown put them back, while the engine is new for each test. Prefabs
 * go into the scratch folder through WriteFile, and the windows made from them report their hooks
 * to the journal.
 */
#include "UiFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/ui/Display.h"
#include "ui/UiWindowComponents.h"

namespace uitest {

Journal ProbeWindow::journal;

// Without a className field the window is called "ProbeWindow". WriteWindow passes the window's
// own name, which becomes the prefix of its journal entries.
void ProbeWindow::Deserialize(const eng::Json& f, eng::PrefabContext&) {
    className = eng::json::Get<std::string>(f, "className", "ProbeWindow");
}

void UiFixture::SetUp() {
    RegisterUiWindowComponents();
    eng::ComponentRegistry::Register<ProbeWindow>("ProbeWindow");
    for (const char* name : {"WindowMask", "WindowClose", "UIRoot"})
        root_.CopyShipped(QK_RESOURCES_DIR, std::string("ui/Prefab/") + name + ".prefab.json");
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Input::SetScreenSize(750, 1334);
    eng::Display::SetRelativeMouse(nullptr);
    // Windows go before the journal is emptied, so nothing they might note on the way out reaches
    // the new test.
    WindowMgr::Instance().Clear();
    ProbeWindow::journal.clear();
    eng::Log::SetSilenced(true);  // captured where a test asserts on it
    engine_ = std::make_unique<eng::Engine>();
}

void UiFixture::TearDown() {
    WindowMgr::Instance().Clear();
    engine_.reset();
    eng::TweenManager::Current().KillAll(false);
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Log::SetSilenced(false);
}

void UiFixture::WriteFile(const std::string& relative, const std::string& text) {
    root_.Write(relative, text);
    // Without this, a path loaded earlier could still yield its old content after being rewritten.
    eng::Resources::ClearCache();
}

void UiFixture::WriteWindow(const std::string& name, const eng::Json& info, const eng::Json& children) {
    eng::Json info2 = info;
    info2["type"] = "WindowInfo";
    eng::Json node = {
        {"name", name},
        {"layer", "UI"},
        {"transform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components", eng::Json::array({info2, {{"type", "ProbeWindow"}, {"className", name}}})},
        {"children", children},
    };
    WriteFile("ui/Win_" + name + ".prefab.json", node.dump());
}

eng::GameObject* UiFixture::MakeRoot() { return eng::Prefab::Instantiate("ui/Prefab/UIRoot"); }

void UiFixture::Advance(float seconds, float step) {
    // The small slack keeps rounding in the summed time from adding a frame: 1 s in steps of 0.5
    // runs two frames, and 0 s runs none.
    for (float t = 0.f; t < seconds - 1e-6f; t += step) engine_->Frame(step);
}

void UiFixture::Tap(eng::Vec2 p) {
    // Input takes window pixels with the origin top-left.
    const float y = eng::Input::screenSize().y - p.y;
    // On the 1334 pixel high screen a tap at y 100 is queued at 1234.
    eng::Input::QueuePointer(0, p.x, y, eng::TouchPhase::Began);
    engine_->Frame(1.f / 60.f);
    eng::Input::QueuePointer(0, p.x, y, eng::TouchPhase::Ended);
    engine_->Frame(1.f / 60.f);
}

}  // namespace uitest
