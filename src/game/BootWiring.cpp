#include "game/BootWiring.h"

#include <string>

#include "battle/BattleMgr.h"
#include "battle/BossMgr.h"
#include "camera/CameraMgr.h"
#include "city/ads/ADHelper.h"
#include "city/economy/CurrencyMgr.h"
#include "city/economy/GradeMgr.h"
#include "city/economy/ScoreMgr.h"
#include "city/economy/SettingsMgr.h"
#include "city/guide/GuideMgr.h"
#include "city/guide/GuideWindow.h"
#include "data/lang/LanguageMgr.h"
#include "data/tables/RefDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "frame/BootTable.h"
#include "frame/Launch.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/view/GameViewMgr.h"
#include "ui/WindowMgr.h"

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
    boot[BootStep::SettingsMgr] = [] { SettingsMgr::Instance().Init(); };
    boot[BootStep::ADHelper] = [] {
        ADHelper::Instance().Init();
        // Slots and skills pay only through a watched advertisement.
        GameViewMgr::Instance().unlockAd = ADHelper::PlacementFor(AdType::UnlockArea);
        SkillMgr::Instance().freeSkillAd = ADHelper::PlacementFor(AdType::FreeSkill);
    };
    boot[BootStep::GuideMgr] = [] {
        GuideMgr::Instance().Init();
        GuideWindow::targets().mostColorBox = []() -> std::optional<eng::Vec3> {
            if (eng::Transform* box = GameViewMgr::Instance().GetMostColorBox()) return box->position();
            return std::nullopt;
        };
    };
    boot.isNormalGuide = [] { return GuideMgr::Instance().CheckIsGuide(GuideType::NormalGuide); };
    boot[BootStep::BossMgr] = [] { BossMgr::Instance().Init(); };
    boot[BootStep::SkillMgr] = [] { SkillMgr::Instance().Init(); };
    boot[BootStep::LevelMgr] = [] { LevelMgr::Instance().Init(); };
    boot[BootStep::GameMgr] = [] { GameMgr::Instance().Init(); };
    boot[BootStep::GameViewMgr] = [] { GameViewMgr::Instance().Init(); };
    // The city's camera points come with its view; until then the camera stays where it is there.
    CameraMgr::links.battlePoint = [] { return GameViewMgr::Instance().GetBattleCameraPoint(); };
    CameraMgr::links.isNormalGuide = [] {
        const BootTable& b = Launch::Boot();
        return b.isNormalGuide && b.isNormalGuide();
    };
    CameraMgr::links.openWindowsWithoutGuide = [] { return WindowMgr::Instance().GetOpenCountWithoutGuide(); };
    GameViewMgr::Instance().onGuideStart = [] { CameraMgr::Instance().SetGuideStart(); };
    boot[BootStep::CameraMgr] = [] { CameraMgr::Install().Init(); };
    boot.battleToBuild = [] { BattleMgr::Instance().SwitchState(BattleState::Build); };
    boot.battleToBattle = [] { BattleMgr::Instance().SwitchState(BattleState::Battle); };
    boot.tickGameView = [] { GameViewMgr::Instance().Tick(eng::Time::deltaTime()); };
    boot.tickLevel = [] { LevelMgr::Instance().Tick(eng::Time::deltaTime()); };
}

void CreateBootObject(eng::Engine& engine) {
    WireBoot(Launch::Boot());
    engine.scene().CreateGameObject(std::string(Launch::CLASS_NAME))->AddComponent<Launch>();
}
