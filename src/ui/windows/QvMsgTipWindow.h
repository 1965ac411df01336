// A short message that closes by itself after 1.5 s; a second message while open only replaces the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "ui/BaseWindowWrapper.h"

namespace eng {
class Animator;
class Button;
class Text;
}  // namespace eng

class QvMsgTipWindow : public BaseWindowWrapper<QvMsgTipWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "QvMsgTipWindow";
    static constexpr std::string_view NO_AD_READY = "No Ad Ready!";
    static constexpr float CLOSE_DELAY = 0.5f;  // the "Close" clip's length, and a little

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

    // `titleStr` with {0}, {1} … replaced by `objs`; opens the window.
    void ShowTip(std::string_view titleStr, const std::vector<std::string>& objs = {});
    void ShowNoAdTip() { ShowTip(NO_AD_READY); }
    void OnCloseClick();

    // The tip through its window, for callers below the window layer.
    static void Show(std::string_view text);

    eng::Text* txtTitle = nullptr;
    eng::Animator* m_anim = nullptr;
    eng::Button* btnClose = nullptr;
    float curTime = 0.f;
    float closeTime = 1.5f;
    eng::RoutineHandle coDelay;

private:
    eng::Routine DelayClose();
    void StopDelay();
};
