// The settings dialog, opened from the main screen: the player's sound, music, vibration and
// shake-and-flash switches, each showing ON in green or OFF in grey.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/windows/ScreenHooks.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "SettingWindow";
    static constexpr eng::Vec4 ON_COLOUR{0x6F / 255.f, 0xD3 / 255.f, 0x4B / 255.f, 1.f};
    static constexpr eng::Vec4 OFF_COLOUR{0xB9 / 255.f, 0xBF / 255.f, 0xCC / 255.f, 1.f};

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // ON while shakes and flashes play.
    void OnEffectsClick();
    void OnSwitchClick(PlayerSwitch which);

    eng::Button* btnEffects = nullptr;
    eng::Text* txtEffects = nullptr;
    eng::Button* btnClose = nullptr;
    // By PlayerSwitch: sound, music, vibration.
    std::array<eng::Button*, 3> btnSwitch{};
    std::array<eng::Text*, 3> txtSwitch{};

private:
    void ShowEffects();
    void ShowSwitch(PlayerSwitch which);
    std::array<eng::UiImage*, 3> imgSwitch{};
    eng::UiImage* imgEffects = nullptr;
};
