#include "puzzle/windows/BattleWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "puzzle/level/LevelMgr.h"
#include "ui/windows/QuitWindow.h"

void BattleWindow::InitCtrl() {
    btnClose = FindCtrl<eng::Button>("Root/Top/Home");
    txtLevel = FindCtrl<eng::Text>("Root/Top/LV/Text");
    txtCount = FindCtrl<eng::Text>("Root/Top/Residue/txtCount");
    winFX = FindChild("Root/ConfettiCannon 1");
    maskGO = FindChild("Root/Mask");
    eng::GameObject* skills = FindChild("Root/Skill");
    skillPanel = std::make_unique<SkillPanel>(skills ? &skills->transform() : nullptr);
    hitUI = FindCtrl<eng::UiImage>("Root/Hit");
}

void BattleWindow::OnPreOpen() {
    skillPanel->InitList();
    if (hitTweener.IsActive()) hitTweener.Kill(false);
    hitTweener = eng::Tween();
    SetHitAlpha(0.f);
    const int level = LevelMgr::Instance().GetLevel();
    if (btnClose) btnClose->gameObject()->SetActive(level != 1);
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(level));
    ShowCount();
    if (winFX) winFX->SetActive(false);
    if (maskGO) maskGO->SetActive(false);
}

void BattleWindow::InitMsg() {
    Send::RegisterMsg(SendType::RefreshProductCount, MakeCallback(this, &BattleWindow::RefreshProductCount));
    Send::RegisterMsg(SendType::ShowDamage, MakeCallback(this, &BattleWindow::ShowDamage));
    Send::RegisterMsg(SendType::ShowGameWin, MakeCallback(this, &BattleWindow::ShowGameWin));
    skillPanel->InitMsg();
    LevelInfo::onLastArrow.Add(this, &BattleWindow::PlayWinFX);
    Listen(btnClose, [this] { OnCloseClick(); });
}

void BattleWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::RefreshProductCount, MakeCallback(this, &BattleWindow::RefreshProductCount));
    Send::UnregisterMsg(SendType::ShowDamage, MakeCallback(this, &BattleWindow::ShowDamage));
    Send::UnregisterMsg(SendType::ShowGameWin, MakeCallback(this, &BattleWindow::ShowGameWin));
    skillPanel->ClearMsg();
    LevelInfo::onLastArrow.Remove(this, &BattleWindow::PlayWinFX);
    ClearListeners(btnClose);
}

void BattleWindow::ShowCount() {
    const LevelInfo* info = LevelMgr::Instance().levelInfo.get();
    if (txtCount) txtCount->SetText(std::to_string(info ? info->TotalLockCount : 0));
}

void BattleWindow::RefreshProductCount(const Payload&) { ShowCount(); }

void BattleWindow::SetHitAlpha(float alpha) {
    if (hitUI) hitUI->color.a = alpha;
}

void BattleWindow::ShowDamage(const Payload&) {
    if (!hitUI || hitTweener.IsActive()) return;
    eng::Ref<BattleWindow> self(this);
    auto fade = [self](float to) {
        return eng::tween::To([self] { return self && self->hitUI ? self->hitUI->color.a : 0.f; },
                              [self](float a) {
                                  if (BattleWindow* w = self.Get()) w->SetHitAlpha(a);
                              },
                              to, HIT_TIME);
    };
    eng::Sequence flash = eng::tween::NewSequence();
    flash.Append(fade(HIT_ALPHA));
    flash.Append(fade(0.f));
    flash.OnComplete([self] {
        if (BattleWindow* w = self.Get()) w->hitTweener = eng::Tween();
    });
    hitTweener = flash;
}

void BattleWindow::ShowGameWin(const Payload&) { PlayWinFX(); }

void BattleWindow::PlayWinFX() {
    if (winFX) winFX->SetActive(true);
    if (maskGO) maskGO->SetActive(true);
}

void BattleWindow::OnCloseClick() { WindowMgr::Instance().OpenWindow<QuitWindow>(); }
