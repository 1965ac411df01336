#include "ui/windows/SettingWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Effects.h"
#include "ui/windows/ScreenHooks.h"

void SettingWindow::InitCtrl() {
    btnEffects = FindCtrl<eng::Button>("Root/BG/Rows/Effects/State");
    txtEffects = FindCtrl<eng::Text>("Root/BG/Rows/Effects/State/Text");
    btnClose = FindCtrl<eng::Button>("Root/BG/btnClose");
}

void SettingWindow::OnPreOpen() { ShowEffects(); }

void SettingWindow::InitMsg() {
    Listen(btnEffects, [this] { OnEffectsClick(); });
    Listen(btnClose, [this] { CloseWindow(); });
}

void SettingWindow::ClearMsg() {
    ClearListeners(btnEffects);
    ClearListeners(btnClose);
}

void SettingWindow::OnEffectsClick() {
    ScreenHooks::Get().SetEffectsReduced(!Effects::Reduced());
    ShowEffects();
}

void SettingWindow::ShowEffects() {
    if (txtEffects) txtEffects->SetText(Effects::Reduced() ? "OFF" : "ON");
}
