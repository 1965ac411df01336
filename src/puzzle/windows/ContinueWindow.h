// Shown when the castle falls: revive after a rewarded advertisement, or play the level again.
#pragma once

#include "ui/BaseWindowWrapper.h"

namespace eng {
class Button;
}

class ContinueWindow : public BaseWindowWrapper<ContinueWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "ContinueWindow";
    static constexpr std::string_view REVIVE_AD = "Revive";

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnReviveClick();
    void OnReplayClick();

    eng::Button* btnRevive = nullptr;
    eng::Button* btnReplay = nullptr;
};
