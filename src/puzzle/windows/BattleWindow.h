// The level's screen: level number, enemies left, skill buttons, damage flash, win confetti, home button.
#pragma once

#include <memory>

#include "engine/core/Tween.h"
#include "frame/bus/TypedBus.h"
#include "puzzle/windows/SkillPanel.h"
#include "ui/BaseWindowWrapper.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

class BattleWindow : public BaseWindowWrapper<BattleWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "BattleWindow";
    static constexpr float HIT_ALPHA = 230.f / 255.f;
    static constexpr float HIT_TIME = 0.1f;  // each way
    static constexpr float STREAK_SHOW_SECONDS = 1.f;
    // A castle hit's buzz where the device vibrates: short, at most one per flash time.
    static constexpr float BUZZ_STRENGTH = 0.6f;
    static constexpr int BUZZ_MS = 60;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // A castle hit: the red flash and a buzz.
    void ShowDamage();
    // "x5" with a pop, gone again a moment after the last step.
    void ShowStreak(int count);
    // Confetti, and the mask that keeps taps off the finished level (and the quit window shut).
    void PlayWinFX();
    void OnCloseClick();
    // The home button is shown and no mask lies over it.
    bool OffersWayOut() const;

    eng::Button* btnClose = nullptr;
    eng::Text* txtLevel = nullptr;
    eng::Text* txtCount = nullptr;
    eng::GameObject* winFX = nullptr;
    eng::GameObject* maskGO = nullptr;
    std::unique_ptr<SkillPanel> skillPanel;
    eng::UiImage* hitUI = nullptr;
    eng::Tween hitTweener;
    eng::Text* txtStreak = nullptr;
    eng::Tween streakTweener;
    double lastBuzz = -1.0;  // unscaled time

private:
    void Buzz();
    void ShowCount();
    void SetHitAlpha(float alpha);

    Subscriptions subs_;
};
