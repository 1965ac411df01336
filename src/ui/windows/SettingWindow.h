// The settings dialog, opened from the main screen: its shake-and-flash switch is the player's.
#pragma once

#include "ui/BaseWindowWrapper.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "SettingWindow";

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // ON while shakes and flashes play.
    void OnEffectsClick();

    eng::Button* btnEffects = nullptr;
    eng::Text* txtEffects = nullptr;
    eng::Button* btnClose = nullptr;

private:
    void ShowEffects();
};
