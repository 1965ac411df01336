#include "puzzle/view/LevelSounds.h"

#include "frame/bus/Send.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"
#include "puzzle/level/LevelInfo.h"
#include "puzzle/play/GameMgr.h"

namespace {
void Play(std::string_view name) { SoundMgr::Instance().PlaySound(name); }
}  // namespace

void LevelSounds::Listen() {
    if (listening_) return;
    listening_ = true;
    Send::RegisterMsg(SendType::MinusHP, MakeCallback(this, &LevelSounds::OnMinusHP));
    Send::RegisterMsg(SendType::UseSkill, MakeCallback(this, &LevelSounds::OnUseSkill));
    LevelInfo::onWinCountdownEnd.Add(this, 0, [] { Play(Sounds::WIN); });
    GameMgr::onCastleFallen.Add(this, 0, [] { Play(Sounds::LOSS); });
}

void LevelSounds::Stop() {
    if (!listening_) return;
    listening_ = false;
    Send::UnregisterMsg(SendType::MinusHP, MakeCallback(this, &LevelSounds::OnMinusHP));
    Send::UnregisterMsg(SendType::UseSkill, MakeCallback(this, &LevelSounds::OnUseSkill));
    LevelInfo::onWinCountdownEnd.Remove(this, 0);
    GameMgr::onCastleFallen.Remove(this, 0);
}

void LevelSounds::OnMinusHP(const Payload&) { Play(Sounds::CASTLE_HIT); }

void LevelSounds::OnUseSkill(const Payload&) { Play(Sounds::SKILL); }
