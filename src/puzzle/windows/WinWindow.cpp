#include "puzzle/windows/WinWindow.h"

#include <cmath>

#include "data/save/LocalSave.h"
#include "data/types/SharedTypes.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/boot/DataFault.h"
#include "frame/bus/TypedBus.h"
#include "frame/ToolMgr.h"
#include "ui/windows/ScreenHooks.h"
#include "ui/windows/WorldMaskWindow.h"

void WinWindow::InitCtrl() {
    if (eng::GameObject* go = FindChild("Root/BG")) bg = &go->transform();
    txtReward = FindCtrl<eng::Text>("Root/BG/CoinBg/txtGain");
    btnNext = FindCtrl<eng::Button>("Root/BG/btnNext");
    btnAD = FindCtrl<eng::Button>("Root/BG/btnAD");
    btnBack = FindCtrl<eng::Button>("Root/btnCity");
    if (btnBack) backRect = &btnBack->transform();
    winFX = FindChild("Root/ConfettiCannon 1");
    tipGO = FindChild("Root/Click");
    castleTip = FindChild("Root/btnCity/Tip");
    hintGO = FindChild("Root/BG/Hint");
}

void WinWindow::OnPreOpen() {
    // Everything this win stores is one store transaction.
    LocalSave::Group win;
    const ScreenHooks& hooks = ScreenHooks::Get();
    reward = hooks.SuccessReward();
    if (txtReward) txtReward->SetText(ToolMgr::Instance().ACNum(reward, false, 3));
    // The level advances now, so leaving the game on this screen keeps the progress; the reward is
    // held until a button pays it, so leaving keeps that too (the next start pays it).
    LocalSave::SetDouble(UNPAID_KEY, reward);
    Post(msg::NextLevel{});
    // Off and on again restarts the burst for this win.
    if (winFX) {
        winFX->SetActive(false);
        winFX->SetActive(true);
    }
    if (bg) {
        eng::tween::Kill(*bg);
        bg->SetLocalScale(eng::Vec3(0.f));
        eng::tween::Scale(*bg, 1.f, POP_TIME).SetEase(eng::Ease::OutBack);
    }
    if (backRect) {
        eng::tween::Kill(*backRect);
        if (tipGO) tipGO->SetActive(false);
        if (castleTip) castleTip->SetActive(hooks.CityCanTip());
        eng::RectData& r = backRect->EnsureRect();
        r.anchoredPosition.x = CITY_FROM_X;
        eng::tween::AnchorPos(*backRect, eng::Vec2(CITY_TO_X, r.anchoredPosition.y), POP_TIME)
            .SetEase(eng::Ease::OutBack);
    }
    const bool firstLevelGuide = GuideStatus::IsGuide(GuideType::NormalGuide);
    if (btnNext) btnNext->gameObject()->SetActive(!firstLevelGuide);
    if (btnAD) btnAD->gameObject()->SetActive(!firstLevelGuide);
    if (hintGO) hintGO->SetActive(firstLevelGuide);
    // The first level's tutorial ends with the level it teaches, stored as the level advances: a
    // game closed during the pop-in would otherwise replay the tutorial over the next level.
    if (GuideStatus::IsAt(GuideType::NormalGuide, GuideState::Normal_WaitFinish))
        Post(msg::NextGuide{GuideType::NormalGuide});
}

void WinWindow::InitMsg() {
    // Subscribed already: the handler keeps its place.
    if (!setGuide_.Listening()) setGuide_ = Subscribe(this, &WinWindow::SetGuide);
    Listen(btnNext, [this] { OnNextClick(); });
    Listen(btnAD, [this] { OnADClick(); });
    Listen(btnBack, [this] { OnBackClick(); });
}

void WinWindow::ClearMsg() {
    setGuide_.Reset();
    ClearListeners(btnNext);
    ClearListeners(btnAD);
    ClearListeners(btnBack);
}

void WinWindow::SetGuide(const msg::SetGuide& m) {
    if (m.guide == GuideType::BuildGuide && m.state == GuideState::Build_ClickToBuild && tipGO) tipGO->SetActive(true);
}

void WinWindow::Collect(int mul) {
    // The reward and the end of its hold in one transaction: paid once, whatever stops the game.
    LocalSave::Group paid;
    ScreenHooks::Get().AddDiamonds(reward * mul);
    LocalSave::SetDouble(UNPAID_KEY, 0.0);
    WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
    Post(msg::EnableDark{DarkType::NextLevel, true});
}

void WinWindow::OnNextClick() {
    if (ScreenHooks::Get().BuildWaitsForCity()) return;
    Collect(1);
}

void WinWindow::OnADClick() {
    if (ScreenHooks::Get().BuildWaitsForCity()) return;
    eng::Ref<WinWindow> self(this);
    ScreenHooks::Get().RewardedAd(DOUBLE_AD, [self] {
        if (WinWindow* w = self.Get()) w->Collect(2);
    });
}

// Collect's transition is replaced by the one to the city: the next level is prepared all the same.
void WinWindow::OnBackClick() {
    LocalSave::Group rewardAndGuide;
    Collect(1);
    if (ScreenHooks::Get().BuildWaitsForCity()) {
        Post(msg::NextGuide{GuideType::BuildGuide});
        if (tipGO) tipGO->SetActive(false);
    }
    WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
    Post(msg::EnableDark{DarkType::BattleToCastle, true});
}

void WinWindow::PayUnpaidReward() {
    // A run that stops on damaged data leaves the saves as they were.
    if (DataFault::Any()) return;
    const double unpaid = LocalSave::GetDouble(UNPAID_KEY, 0.0);
    if (unpaid == 0.0) return;
    LocalSave::Group paid;
    if (std::isfinite(unpaid) && unpaid > 0.0) {
        eng::Log::InfoF("paying the {} diamonds of a win left on its window", unpaid);
        ScreenHooks::Get().AddDiamonds(unpaid);
    }
    LocalSave::SetDouble(UNPAID_KEY, 0.0);
}
