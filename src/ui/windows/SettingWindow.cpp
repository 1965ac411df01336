/*
 * Shows the settings rows and flips one on each click. The three player switches share one path,
 * indexed by PlayerSwitch and stored through ScreenHooks, while the effects row has its own path
 * through Effects. After a click the row is read back from its store, so it shows what the store
 * holds and not what the click asked for.
 */
#include "ui/windows/SettingWindow.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "frame/Effects.h"

namespace {

// SWITCHES drives the loops, and ROWS must keep the order of PlayerSwitch, because Index turns an
// enumerator into a place in it.
constexpr PlayerSwitch SWITCHES[] = {PlayerSwitch::Sound, PlayerSwitch::Music, PlayerSwitch::Vibration};
constexpr const char* ROWS[] = {"Sound", "Music", "Vibration"};

std::size_t Index(PlayerSwitch which) { return static_cast<std::size_t>(which); }

void Show(eng::Text* text, eng::UiImage* face, bool on) {
    if (text) text->SetText(on ? "ON" : "OFF");
    if (face) face->color = on ? SettingWindow::ON_COLOUR : SettingWindow::OFF_COLOUR;
}

}  // namespace

void SettingWindow::InitCtrl() {
    for (PlayerSwitch which : SWITCHES) {
        // Music gives "Root/BG/Rows/Music/State". The button and the coloured image are found at
        // that same path, the label below it.
        const std::string state = std::string("Root/BG/Rows/") + ROWS[Index(which)] + "/State";
        btnSwitch[Index(which)] = FindCtrl<eng::Button>(state);
        imgSwitch[Index(which)] = FindCtrl<eng::UiImage>(state);
        txtSwitch[Index(which)] = FindCtrl<eng::Text>(state + "/Text");
    }
    btnEffects = FindCtrl<eng::Button>("Root/BG/Rows/Effects/State");
    imgEffects = FindCtrl<eng::UiImage>("Root/BG/Rows/Effects/State");
    txtEffects = FindCtrl<eng::Text>("Root/BG/Rows/Effects/State/Text");
    btnClose = FindCtrl<eng::Button>("Root/BG/btnClose");
}

void SettingWindow::OnPreOpen() {
    for (PlayerSwitch which : SWITCHES) ShowSwitch(which);
    ShowEffects();
}

void SettingWindow::InitMsg() {
    // The switch is captured by value, so each button keeps its own after the loop has ended.
    for (PlayerSwitch which : SWITCHES) Listen(btnSwitch[Index(which)], [this, which] { OnSwitchClick(which); });
    Listen(btnEffects, [this] { OnEffectsClick(); });
    Listen(btnClose, [this] { CloseWindow(); });
}

void SettingWindow::ClearMsg() {
    for (eng::Button* b : btnSwitch) ClearListeners(b);
    ClearListeners(btnEffects);
    ClearListeners(btnClose);
}

void SettingWindow::OnEffectsClick() {
    // Effects stores the opposite of what the row shows: Reduced() true reads OFF, and a click
    // then passes false to Choose.
    Effects::Choose(!Effects::Reduced());
    ShowEffects();
}

void SettingWindow::OnSwitchClick(PlayerSwitch which) {
    const ScreenHooks& hooks = ScreenHooks::Get();
    hooks.SetSwitch(which, !hooks.SwitchOn(which));
    ShowSwitch(which);
}

void SettingWindow::ShowEffects() { Show(txtEffects, imgEffects, !Effects::Reduced()); }

void SettingWindow::ShowSwitch(PlayerSwitch which) {
    Show(txtSwitch[Index(which)], imgSwitch[Index(which)], ScreenHooks::Get().SwitchOn(which));
}
