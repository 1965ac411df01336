#include "puzzle/play/GameMgr.h"

namespace {
// The messages that end a play and clear the model.
constexpr SendType RESET_MESSAGES[] = {SendType::SetNewLevel, SendType::RestartLevel, SendType::ExitBattle,
                                       SendType::BattleToCastle};
}  // namespace

void GameMgr::Init() {
    info = std::make_unique<GameInfo>();
    InitMsg();
}

void GameMgr::Clear() { ClearMsg(); }

void GameMgr::InitMsg() {
    Send::RegisterMsg(SendType::MinusHP, MakeCallback(this, &GameMgr::OnMinusHP));
    Send::RegisterMsg(SendType::Revive, MakeCallback(this, &GameMgr::OnRevive));
    Send::RegisterMsg(SendType::SetArcheryColor, MakeCallback(this, &GameMgr::OnSetArcheryColor));
    Send::RegisterMsg(SendType::StartShoot, MakeCallback(this, &GameMgr::OnStartShoot));
    Send::RegisterMsg(SendType::CheckShoot, MakeCallback(this, &GameMgr::OnCheckShoot));
    Send::RegisterMsg(SendType::UnlockVacancies, MakeCallback(this, &GameMgr::OnUnlockVacancies));
    Send::RegisterMsg(SendType::UseSkill, MakeCallback(this, &GameMgr::OnUseSkill));
    for (SendType t : RESET_MESSAGES) Send::RegisterMsg(t, MakeCallback(this, &GameMgr::OnResetPlay));
}

void GameMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::MinusHP, MakeCallback(this, &GameMgr::OnMinusHP));
    Send::UnregisterMsg(SendType::Revive, MakeCallback(this, &GameMgr::OnRevive));
    Send::UnregisterMsg(SendType::SetArcheryColor, MakeCallback(this, &GameMgr::OnSetArcheryColor));
    Send::UnregisterMsg(SendType::StartShoot, MakeCallback(this, &GameMgr::OnStartShoot));
    Send::UnregisterMsg(SendType::CheckShoot, MakeCallback(this, &GameMgr::OnCheckShoot));
    Send::UnregisterMsg(SendType::UnlockVacancies, MakeCallback(this, &GameMgr::OnUnlockVacancies));
    Send::UnregisterMsg(SendType::UseSkill, MakeCallback(this, &GameMgr::OnUseSkill));
    for (SendType t : RESET_MESSAGES) Send::UnregisterMsg(t, MakeCallback(this, &GameMgr::OnResetPlay));
}

void GameMgr::OnMinusHP(const Payload& p) { info->MinusHP(p.GetInt(0)); }
void GameMgr::OnRevive(const Payload&) { info->Revive(); }
void GameMgr::OnSetArcheryColor(const Payload& p) { info->SetArcheryColor(p.GetInt(0), p.GetInt(1), p.GetInt(2)); }
void GameMgr::OnStartShoot(const Payload& p) { info->StartShoot(p.GetInt(0)); }
void GameMgr::OnCheckShoot(const Payload&) { info->CheckShoot(); }
void GameMgr::OnUnlockVacancies(const Payload& p) { info->UnlockVacancies(p.GetInt(0)); }
void GameMgr::OnUseSkill(const Payload& p) { info->UseSkill(p.GetEnum<SkillType>(0)); }
void GameMgr::OnResetPlay(const Payload&) { info->Clear(); }
