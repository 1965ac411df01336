#include "game/BootWiring.h"

#include <cstdint>
#include <string>

#include "battle/BattleMgr.h"
#include "battle/BossMgr.h"
#include "city/economy/CurrencyMgr.h"
#include "city/economy/GradeMgr.h"
#include "city/economy/ScoreMgr.h"
#include "city/economy/SettingsMgr.h"
#include "data/lang/LanguageMgr.h"
#include "data/tables/RefDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "frame/BootTable.h"
#include "frame/Launch.h"
#include "frame/SoundMgr.h"
#include "frame/Sounds.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/view/GameViewMgr.h"

namespace {
constexpr std::uintptr_t MUSIC_SWITCH_TAG = 1;

// The stored music switch reaches the music channel at start and whenever the player flips it; the
// music starts with it, so a switch that is off never lets a note through.
void StartMusic() {
    SettingsMgr& settings = SettingsMgr::Instance();
    SoundMgr& sound = SoundMgr::Instance();
    sound.ApplyMusicSwitch(settings.OpenMusic());
    settings.onMusicChange.Remove(&settings, MUSIC_SWITCH_TAG);  // a second boot in one process
    settings.onMusicChange.Add(&settings, MUSIC_SWITCH_TAG, [](bool open) {
        if (SoundMgr* s = SoundMgr::Existing()) s->ApplyMusicSwitch(open);
    });
    sound.PlayMusic(Sounds::MUSIC);
}
}  // namespace

// Subsystems not built yet leave their slots empty; the boot skips them.
void WireBoot(BootTable& boot) {
    // The tables also hand the units suffixes to the number formatter once loaded.
    boot.loadTables = [] { return RefDataMgr::Instance().Init(); };
    boot[BootStep::LanguageMgr] = [] { LanguageMgr::Instance().Init(); };
    // ObjectPool is the frame's own step and is filled already.
    boot[BootStep::BattleMgr] = [] { BattleMgr::Instance(); };
    boot[BootStep::GradeMgr] = [] { GradeMgr::Instance().Init(); };
    boot[BootStep::CurrencyMgr] = [] { CurrencyMgr::Instance().Init(); };
    boot[BootStep::ScoreMgr] = [] { ScoreMgr::Instance().Init(); };
    boot[BootStep::SettingsMgr] = [] {
        SettingsMgr::Instance().Init();
        StartMusic();
    };
    boot[BootStep::BossMgr] = [] { BossMgr::Instance().Init(); };
    boot[BootStep::SkillMgr] = [] { SkillMgr::Instance().Init(); };
    boot[BootStep::LevelMgr] = [] { LevelMgr::Instance().Init(); };
    boot[BootStep::GameMgr] = [] { GameMgr::Instance().Init(); };
    boot[BootStep::GameViewMgr] = [] { GameViewMgr::Instance().Init(); };
    boot.battleToBuild = [] { BattleMgr::Instance().SwitchState(BattleState::Build); };
    boot.battleToBattle = [] { BattleMgr::Instance().SwitchState(BattleState::Battle); };
    boot.tickGameView = [] { GameViewMgr::Instance().Tick(eng::Time::deltaTime()); };
    boot.tickLevel = [] { LevelMgr::Instance().Tick(eng::Time::deltaTime()); };
    eng::Button::onAnyClick = [](eng::Button&) {
        if (SoundMgr* s = SoundMgr::Existing()) s->PlaySound(Sounds::BUTTON);
    };
}

void CreateBootObject(eng::Engine& engine) {
    WireBoot(Launch::Boot());
    engine.scene().CreateGameObject(std::string(Launch::CLASS_NAME))->AddComponent<Launch>();
}
