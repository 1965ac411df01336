// The shipped window prefabs against the code that uses them: every control a window looks up is
// there, each window lands on the canvas its kind needs, and every button is big enough for a thumb.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"

namespace {

class ShippedWindowsTest : public ScreenFixture {};

TEST_F(ShippedWindowsTest, EveryWindowIsMadeWithAllItsControlsOnTheCanvasOfItsKind) {
    const std::pair<const char*, const char*> windows[] = {
        {"LoadingWindow", "SystemPanel"},   {"MainWindow", "NormalPanel"},     {"BattleWindow", "NormalPanel"},
        {"ContinueWindow", "ModalPanel"},   {"WinWindow", "ModalPanel"},       {"WorldMaskWindow", "SystemPanel"},
        {"QvMsgTipWindow", "TipsPanel"},    {"QuitWindow", "ModalPanel"},      {"PauseWindow", "ModalPanel"},
        {"SettingWindow", "ModalPanel"},
    };
    for (const auto& [name, canvas] : windows) {
        SCOPED_TRACE(name);
        eng::LogCapture log;
        BaseWindow* w = WindowMgr::Instance().GetWindow(name);
        ASSERT_NE(w, nullptr);
        WindowMgr::Instance().OpenWindow(name);  // the first opening builds the skill buttons
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries()[0].text);
        EXPECT_EQ(w->transform().parent()->gameObject()->name(), canvas);
        WindowMgr::Instance().CloseWindow(name);
    }
}

TEST_F(ShippedWindowsTest, EveryButtonShownIsAtLeastAThumbWide) {
    // 88 units of the 750-wide reference screen: 44 points on a phone.
    constexpr float MIN_TARGET = 88.f, REFERENCE_WIDTH = 750.f;
    const float units = REFERENCE_WIDTH / eng::Input::screenSize().x;
    for (const char* name : {"LoadingWindow", "MainWindow", "BattleWindow", "ContinueWindow", "WinWindow",
                             "QvMsgTipWindow", "QuitWindow", "PauseWindow", "SettingWindow"}) {
        SCOPED_TRACE(name);
        WindowMgr::Instance().OpenWindow(name);
        Step(1.f);  // past the opening animation
        BaseWindow* w = WindowMgr::Instance().GetWindow(name);
        ASSERT_NE(w, nullptr);
        for (eng::Button* b : w->gameObject()->GetComponentsInChildren<eng::Button>()) {
            const eng::Rect r = eng::RectLayout::ScreenRect(b->transform());
            EXPECT_GE(std::min(r.width, r.height) * units, MIN_TARGET - 0.5f) << b->gameObject()->name();
        }
        WindowMgr::Instance().CloseWindow(name);
        Step(1.f);
    }
}

}  // namespace
