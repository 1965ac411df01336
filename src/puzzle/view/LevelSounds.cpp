/*
 * Plays a sound for four level events: two arrive as bus messages, two through static callback
 * lists.
 */
#include "puzzle/view/LevelSounds.h"

#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"
#include "puzzle/level/LevelInfo.h"
#include "puzzle/play/GameMgr.h"

namespace {
void Play(std::string_view name) { SoundMgr::Instance().PlaySound(name); }
}  // namespace

void LevelSounds::Listen() {
    // A second call would register the handlers twice and double the sounds.
    if (listening_) return;
    listening_ = true;
    subs_.Add(Subscribe<msg::MinusHP>([] { Play(Sounds::CASTLE_HIT); }));
    subs_.Add(Subscribe<msg::UseSkill>([] { Play(Sounds::SKILL); }));
    LevelInfo::onWinCountdownEnd.Add(this, 0, [] { Play(Sounds::WIN); });
    GameMgr::onCastleFallen.Add(this, 0, [] { Play(Sounds::LOSS); });
}

void LevelSounds::Stop() {
    if (!listening_) return;
    listening_ = false;
    subs_.Clear();
    // Static lists are not tied to this object's lifetime, so its entries are taken out by hand.
    LevelInfo::onWinCountdownEnd.Remove(this, 0);
    GameMgr::onCastleFallen.Remove(this, 0);
}

