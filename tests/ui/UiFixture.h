// A headless engine with a scratch resource folder holding the real window templates, the UI root
// and whatever windows a test writes; window classes log their hooks to one journal.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempResources.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Json.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "ui/BaseWindow.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/WindowMgr.h"

namespace uitest {

using Journal = std::vector<std::string>;

// A window whose name comes from its prefab; every hook is journaled as "<name>.<hook>".
class ProbeWindow : public BaseWindow {
public:
    std::string_view TypeName() const override { return "ProbeWindow"; }
    std::string_view ClassName() const override { return className; }
    void Deserialize(const eng::Json& f, eng::PrefabContext&) override;

    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override { Note("OnPreOpen"); }
    void OnOpen() override { Note("OnOpen"); }
    void OnPreClose() override { Note("OnPreClose"); }
    void OnClose() override {
        Note("OnClose");
        BaseWindow::OnClose();
    }
    void InitMsg() override { Note("InitMsg"); }
    void ClearMsg() override { Note("ClearMsg"); }

    std::string className;
    static Journal journal;

private:
    void Note(const char* hook) { journal.push_back(className + "." + hook); }
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "ui/Win_<name>" with a ProbeWindow and these WindowInfo fields (and extra children).
    void WriteWindow(const std::string& name, const eng::Json& info, const eng::Json& children = eng::Json::array());
    void WriteFile(const std::string& relative, const std::string& text);
    // Instantiates the UI root with its four panels.
    eng::GameObject* MakeRoot();
    // Frames of unscaled time.
    void Advance(float seconds, float step = 1.f / 60.f);
    // Press and release at a screen point (pixels, origin bottom-left), one frame each.
    void Tap(eng::Vec2 p);

    Journal Take() {
        Journal j = std::move(ProbeWindow::journal);
        ProbeWindow::journal.clear();
        return j;
    }
    BaseWindow* Window(const std::string& name) { return WindowMgr::Instance().GetWindow(name); }

    TempResources root_{"ui"};
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace uitest
