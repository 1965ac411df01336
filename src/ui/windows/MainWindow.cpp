/*
 * Refreshes the home screen before each opening and turns its three buttons into window changes
 * and messages. The controls are looked up by path first, then filled from ScreenHooks, and the
 * click handlers are attached and detached as a pair. The build tutorial steers two of the
 * buttons: while it waits for the city button, start does nothing and the city click moves the
 * tutorial on.
 */
#include "ui/windows/MainWindow.h"

#include "data/types/SharedTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/boot/BattleMgr.h"
#include "frame/bus/TypedBus.h"
#include "ui/windows/ScreenHooks.h"
#include "ui/windows/SettingWindow.h"
#include "ui/windows/WorldMaskWindow.h"

void MainWindow::InitCtrl() {
    btnStart = FindCtrl<eng::Button>("Root/Bottom/btnStart");
    txtLevel = FindCtrl<eng::Text>("Root/Bottom/Level/Text");
    btnCastle = FindCtrl<eng::Button>("Root/Bottom/btnCity");
    castleTip = FindChild("Root/Bottom/btnCity/Tip");
    btnSetting = FindCtrl<eng::Button>("Root/Title/btnSetting");
    tipGO = FindChild("Root/Click");
}

// With the hooks unset the label reads "LEVEL 1" and the city tip stays hidden.
void MainWindow::OnPreOpen() {
    const ScreenHooks& hooks = ScreenHooks::Get();
    if (castleTip) castleTip->SetActive(hooks.CityCanTip());
    if (txtLevel) txtLevel->SetText("LEVEL " + std::to_string(hooks.CurLevel()));
    if (tipGO) tipGO->SetActive(hooks.BuildWaitsForCity());
}

void MainWindow::InitMsg() {
    Listen(btnStart, [this] { OnStartClick(); });
    Listen(btnCastle, [this] { OnRoomClick(); });
    Listen(btnSetting, [this] { OnSettingClick(); });
}

void MainWindow::ClearMsg() {
    ClearListeners(btnStart);
    ClearListeners(btnCastle);
    ClearListeners(btnSetting);
}

void MainWindow::OnStartClick() {
    // The tutorial wants the city button first.
    if (ScreenHooks::Get().BuildWaitsForCity()) return;
    // The mask subscribes to EnableDark in its own InitMsg, so it is opened before the kind is
    // posted. The switch to battle and the closing of this window wait for
    // WorldMaskWindow::DarkDown.
    WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
    Post(msg::EnableDark{DarkType::EnterLevel, true});
}

void MainWindow::OnRoomClick() {
    // An ordinary visit to the city posts no NextGuide; only the waiting tutorial step does.
    if (ScreenHooks::Get().BuildWaitsForCity()) Post(msg::NextGuide{GuideType::BuildGuide});
    BattleMgr::Instance().SwitchState(BattleState::Build);
    CloseWindow();
    Post(msg::EnterCastle{});
    Post(msg::CameraToIdle{true});
}

void MainWindow::OnSettingClick() { WindowMgr::Instance().OpenWindow<SettingWindow>(); }
