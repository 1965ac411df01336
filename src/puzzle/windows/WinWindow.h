// The won level: the diamond reward (single, or doubled by an advertisement), next level or the city.
#pragma once

#include "engine/core/Tween.h"
#include "frame/bus/TypedBus.h"
#include "ui/BaseWindowWrapper.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class WinWindow : public BaseWindowWrapper<WinWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "WinWindow";
    static constexpr std::string_view DOUBLE_AD = "DoubleReward";
    static constexpr float POP_TIME = 0.2f;
    static constexpr float CITY_FROM_X = -150.f;
    static constexpr float CITY_TO_X = 29.5f;
    // The reward of a win whose window opened and was not collected yet (0: none).
    static constexpr std::string_view UNPAID_KEY = "WIN_REWARD_UNPAID";

    // Pays a reward the last run showed and never collected (the game closed on the window); at start.
    static void PayUnpaidReward();

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void SetGuide(const msg::SetGuide& m);
    void Collect(int mul);
    void OnNextClick();
    void OnADClick();
    void OnBackClick();

    eng::Transform* bg = nullptr;
    eng::GameObject* winFX = nullptr;  // confetti
    eng::Text* txtReward = nullptr;
    eng::Button* btnNext = nullptr;
    eng::Button* btnAD = nullptr;
    eng::Button* btnBack = nullptr;
    eng::Transform* backRect = nullptr;
    eng::GameObject* tipGO = nullptr;
    eng::GameObject* castleTip = nullptr;
    eng::GameObject* hintGO = nullptr;  // stands in for the buttons during the first tutorial
    double reward = 0.0;

private:
    Subscription setGuide_;
};
