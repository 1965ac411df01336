/*
 * Runs the level's screen. InitCtrl finds the controls, OnPreOpen resets whatever the last level
 * left behind, and InitMsg and ClearMsg attach and detach the events that drive the count, hit
 * flash, streak label and win effects. The mask raised at the win also feeds OffersWayOut, which
 * decides whether the back key may open the quit window. Tween callbacks hold a Ref to the window
 * and check it before use.
 */
#include "puzzle/windows/BattleWindow.h"

#include "battle/feel/Streak.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/UiImage.h"
#include "frame/bus/TypedBus.h"
#include "frame/Effects.h"
#include "puzzle/level/LevelMgr.h"
#include "ui/windows/QuitWindow.h"
#include "ui/windows/ScreenHooks.h"

void BattleWindow::InitCtrl() {
    btnClose = FindCtrl<eng::Button>("Root/Top/Home");
    txtLevel = FindCtrl<eng::Text>("Root/Top/LV/Text");
    txtCount = FindCtrl<eng::Text>("Root/Top/Residue/txtCount");
    winFX = FindChild("Root/ConfettiCannon 1");
    maskGO = FindChild("Root/Mask");
    eng::GameObject* skills = FindChild("Root/Skill");
    skillPanel = std::make_unique<SkillPanel>(skills ? &skills->transform() : nullptr);
    hitUI = FindCtrl<eng::UiImage>("Root/Hit");
    txtStreak = FindCtrl<eng::Text>("Root/Streak");
}

void BattleWindow::OnPreOpen() {
    skillPanel->InitList();
    // A flash left from the last opening would keep writing the alpha that is reset below.
    if (hitTweener.IsActive()) hitTweener.Kill(false);
    hitTweener = eng::Tween();
    SetHitAlpha(0.f);
    const int level = LevelMgr::Instance().GetLevel();
    // The first level has no home button, which also makes OffersWayOut false there.
    if (btnClose) btnClose->gameObject()->SetActive(level != 1);
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(level));
    ShowCount();
    if (winFX) winFX->SetActive(false);
    if (maskGO) maskGO->SetActive(false);
    if (streakTweener.IsActive()) streakTweener.Kill(false);
    if (txtStreak) txtStreak->gameObject()->SetActive(false);
}

void BattleWindow::InitMsg() {
    if (!subs_.Listening()) {  // subscribed already: the handlers keep their places
        subs_.Clear();
        subs_.Add(Subscribe<msg::RefreshProductCount>([this] { ShowCount(); }));
        subs_.Add(Subscribe<msg::ShowDamage>([this] { ShowDamage(); }));
        subs_.Add(Subscribe<msg::ShowGameWin>([this] { PlayWinFX(); }));
    }
    skillPanel->InitMsg();
    LevelInfo::onLastArrow.Add(this, &BattleWindow::PlayWinFX);
    Streak::Instance().onStreak.Add(this, &BattleWindow::ShowStreak);
    Listen(btnClose, [this] { OnCloseClick(); });
}

void BattleWindow::ClearMsg() {
    subs_.Clear();
    skillPanel->ClearMsg();
    LevelInfo::onLastArrow.Remove(this, &BattleWindow::PlayWinFX);
    Streak::Instance().onStreak.Remove(this, &BattleWindow::ShowStreak);
    ClearListeners(btnClose);
}

void BattleWindow::ShowCount() {
    const LevelInfo* info = LevelMgr::Instance().levelInfo.get();
    // Shows 0 when no level is loaded.
    if (txtCount) txtCount->SetText(std::to_string(info ? info->TotalLockCount : 0));
}

void BattleWindow::SetHitAlpha(float alpha) {
    if (hitUI) hitUI->color.a = alpha;
}

void BattleWindow::ShowDamage() {
    // Comes before the checks below, so a hit can still buzz while a flash is running or effects
    // are reduced.
    Buzz();
    if (!hitUI || hitTweener.IsActive() || Effects::Reduced()) return;
    // The tween may outlive the window; its callbacks then find an empty Ref and do nothing.
    eng::Ref<BattleWindow> self(this);
    auto fade = [self](float to) {
        return eng::tween::To([self] { return self && self->hitUI ? self->hitUI->color.a : 0.f; },
                              [self](float a) {
                                  if (BattleWindow* w = self.Get()) w->SetHitAlpha(a);
                              },
                              to, HIT_TIME);
    };
    // Alpha rises to about 0.9 in 0.1 s and falls back to 0 in another 0.1 s. Hits during those
    // 0.2 s do not restart it.
    eng::Sequence flash = eng::tween::NewSequence();
    flash.Append(fade(HIT_ALPHA));
    flash.Append(fade(0.f));
    flash.OnComplete([self] {
        if (BattleWindow* w = self.Get()) w->hitTweener = eng::Tween();
    });
    hitTweener = flash;
}

void BattleWindow::Buzz() {
    const double now = eng::Time::unscaledTime();
    // At most one buzz per 0.2 s: after one at 10.0, a hit at 10.15 is dropped and one at 10.25
    // passes. A negative lastBuzz means none yet.
    if (lastBuzz >= 0.0 && now < lastBuzz + 2.0 * HIT_TIME) return;
    if (!ScreenHooks::Get().SwitchOn(PlayerSwitch::Vibration)) return;
    // Set only after the player's switch is checked, so hits with vibration off do not start the
    // interval.
    lastBuzz = now;
    eng::Vibration::Pulse(BUZZ_STRENGTH, BUZZ_MS);
}

void BattleWindow::ShowStreak(int count) {
    if (!txtStreak) return;
    txtStreak->SetText("x" + std::to_string(count));
    txtStreak->gameObject()->SetActive(true);
    eng::Transform& t = txtStreak->transform();
    // The previous pop has to end here, or its completion would hide the label while the new count
    // is showing.
    if (streakTweener.IsActive()) streakTweener.Kill(false);
    t.SetLocalScale(eng::Vec3(1.4f));
    eng::Ref<BattleWindow> self(this);
    eng::Sequence seq = eng::tween::NewSequence();
    // Shrinks from 1.4 to 1 in 0.15 s, then holds for 1 s, so the label goes about 1.15 s after
    // the last step.
    seq.Append(eng::tween::Scale(t, 1.f, 0.15f).SetEase(eng::Ease::OutBack)).AppendInterval(STREAK_SHOW_SECONDS);
    seq.SetTarget(&t);
    seq.OnComplete([self] {
        if (BattleWindow* w = self.Get(); w && w->txtStreak) w->txtStreak->gameObject()->SetActive(false);
    });
    streakTweener = seq;
}

// Both the last arrow and ShowGameWin lead here; a repeat is harmless, since it only sets the same
// objects active and closes a window if open.
void BattleWindow::PlayWinFX() {
    if (winFX) winFX->SetActive(true);
    if (maskGO) maskGO->SetActive(true);
    // A won level leaves through its own window: a quit window opened before the last arrow goes.
    if (WindowMgr::Instance().IsOpen(QuitWindow::CLASS_NAME)) WindowMgr::Instance().CloseWindow<QuitWindow>();
}

void BattleWindow::OnCloseClick() { WindowMgr::Instance().OpenWindow<QuitWindow>(); }

bool BattleWindow::OffersWayOut() const {
    return btnClose && btnClose->gameObject()->activeSelf() && !(maskGO && maskGO->activeSelf());
}
