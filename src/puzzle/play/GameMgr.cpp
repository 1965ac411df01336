/*
 * Builds the play model and subscribes to the messages that act on it, with the handlers passing
 * message fields straight to GameInfo. Init creates the model before subscribing, because the
 * handlers use it without a null check. The messages that end a play lead to ResetPlay, which
 * resets the same model instead of making a new one. Clear drops only the subscriptions, so the
 * queries still answer from the model.
 */
#include "puzzle/play/GameMgr.h"

void GameMgr::Init() {
    // A repeated Init replaces the model, and callbacks registered on the old one's lists go with
    // it.
    info = std::make_unique<GameInfo>();
    InitMsg();
}

void GameMgr::Clear() { ClearMsg(); }

void GameMgr::InitMsg() {
    subs_.Clear();  // a second Init listens once, not twice
    subs_.Add(Subscribe(this, &GameMgr::OnMinusHP));
    subs_.Add(Subscribe<msg::Revive>([this] { info->Revive(); }));
    subs_.Add(Subscribe(this, &GameMgr::OnSetArcheryColor));
    subs_.Add(Subscribe(this, &GameMgr::OnStartShoot));
    subs_.Add(Subscribe<msg::CheckShoot>([this] { info->CheckShoot(); }));
    subs_.Add(Subscribe(this, &GameMgr::OnUnlockVacancies));
    subs_.Add(Subscribe(this, &GameMgr::OnUseSkill));
    // The messages that end a play and clear the model.
    subs_.Add(Subscribe<msg::SetNewLevel>([this] { ResetPlay(); }));
    subs_.Add(Subscribe<msg::RestartLevel>([this] { ResetPlay(); }));
    subs_.Add(Subscribe<msg::ExitBattle>([this] { ResetPlay(); }));
    subs_.Add(Subscribe<msg::BattleToCastle>([this] { ResetPlay(); }));
}

void GameMgr::ClearMsg() { subs_.Clear(); }

void GameMgr::OnMinusHP(const msg::MinusHP& m) { info->MinusHP(m.damage); }
void GameMgr::OnSetArcheryColor(const msg::SetArcheryColor& m) { info->SetArcheryColor(m.slot, m.color, m.arrows); }
void GameMgr::OnStartShoot(const msg::StartShoot& m) { info->StartShoot(m.slot); }
void GameMgr::OnUnlockVacancies(const msg::UnlockVacancies& m) { info->UnlockVacancies(m.slot); }
void GameMgr::OnUseSkill(const msg::UseSkill& m) { info->UseSkill(m.skill); }
void GameMgr::ResetPlay() { info->Clear(); }
