// The home screen between levels: the level number, the start button, the city button and the settings.
#pragma once

#include "ui/BaseWindowWrapper.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "MainWindow";

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnStartClick();
    void OnRoomClick();
    void OnSettingClick();

    eng::Button* btnStart = nullptr;
    eng::Text* txtLevel = nullptr;
    eng::Button* btnCastle = nullptr;
    eng::Button* btnSetting = nullptr;
    eng::GameObject* castleTip = nullptr;
    eng::GameObject* tipGO = nullptr;
    // Shown when no camera draws the scene behind the screen.
};
