// The shipped window prefabs against the code that uses them: every control a window looks up is
// there, and each window lands on the canvas its kind needs.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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

}  // namespace
