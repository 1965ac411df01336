// Asks whether to leave the running level.
#pragma once

#include "ui/BaseWindowWrapper.h"

namespace eng {
class Button;
}

class QuitWindow : public BaseWindowWrapper<QuitWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "QuitWindow";

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    // Starts the dark transition and leaves this window open until the mask closes it.
    void OnBackClick();
    void OnCloseClick() { CloseWindow(); }

    // Both stay null until InitCtrl has looked them up.
    eng::Button* btnBack = nullptr;
    eng::Button* btnClose = nullptr;
};
