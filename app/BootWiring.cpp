/*
 * Connects the boot table and the screens' hooks to the game's managers. WireBoot first sets the
 * hooks, then stores small functions in the table's slots; the managers named in those slots are
 * reached only when the table's owner calls them, so storing one here does no loading or Init. The
 * optional tutorial switch makes one level test answer for the boot, the game view and the screens
 * alike.
 */
#include "app/BootWiring.h"

#include "battle/BattleMgr.h"
#include "battle/BossMgr.h"
#include "city/economy/CurrencyMgr.h"
#include "city/economy/GradeMgr.h"
#include "city/economy/ScoreMgr.h"
#include "city/economy/SettingsMgr.h"
#include "data/lang/LanguageMgr.h"
#include "data/tables/RefDataMgr.h"
#include "engine/core/Time.h"
#include "frame/BootTable.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/view/GameViewMgr.h"
#include "publisher_kit/AdManager.h"
#include "ui/windows/QvMsgTipWindow.h"
#include "ui/windows/ScreenHooks.h"

namespace app {

namespace {
// Stand-ins for the tutorial and the advertisement rewards until their managers exist.
void WireScreenStandIns(BootTable& boot, bool tutorialStandIn) {
    ScreenHooks& hooks = ScreenHooks::Get();
    hooks.addDiamonds = [](double amount) { CurrencyMgr::Instance().AddDiamond(amount); };
    hooks.rewardedAd = [](std::string_view placement, std::function<void()> onSuccess) {
        // Looked up at each request, since the ad manager may not exist yet when the hooks are
        // set. No manager and no loaded ad end the same way: a tip is shown and onSuccess is
        // dropped uncalled.
        Quorrel::AdManager* ads = Quorrel::AdManager::Existing();
        if (!ads || !ads->IsRewardADReady()) {
            QvMsgTipWindow::Show(QvMsgTipWindow::NO_AD_READY);
            return;
        }
        // The callback moves into the closure because this function returns before the ad pays
        // out. Calling an empty std::function throws, hence the test inside.
        ads->ShowRewardAD(placement, [onSuccess = std::move(onSuccess)] {
            if (onSuccess) onSuccess();
        });
    };
    if (!tutorialStandIn) return;
    // Reads the level on every call, so the answer turns false by itself once the level goes from
    // 1 to 2.
    auto firstLevel = [] { return LevelMgr::Instance().GetLevel() == 1; };
    boot.isNormalGuide = firstLevel;
    GameViewMgr::Instance().isNormalGuide = firstLevel;
    hooks.isGuide = [firstLevel](int type) { return type == ScreenHooks::NORMAL_GUIDE && firstLevel(); };
}
}  // namespace

// Subsystems not built yet leave their slots empty; the boot skips them.
void WireBoot(BootTable& boot, bool tutorialStandIn) {
    WireScreenStandIns(boot, tutorialStandIn);
    // The tables also hand the units suffixes to the number formatter once loaded.
    boot.loadTables = [] { return RefDataMgr::Instance().Init(); };
    boot[BootStep::LanguageMgr] = [] { LanguageMgr::Instance().Init(); };
    // ObjectPool is the frame's own step and is filled already.
    boot[BootStep::BattleMgr] = [] { BattleMgr::Instance(); };
    boot[BootStep::GradeMgr] = [] { GradeMgr::Instance().Init(); };
    boot[BootStep::CurrencyMgr] = [] { CurrencyMgr::Instance().Init(); };
    boot[BootStep::ScoreMgr] = [] { ScoreMgr::Instance().Init(); };
    boot[BootStep::SettingsMgr] = [] { SettingsMgr::Instance().Init(); };
    boot[BootStep::BossMgr] = [] { BossMgr::Instance().Init(); };
    boot[BootStep::SkillMgr] = [] { SkillMgr::Instance().Init(); };
    boot[BootStep::LevelMgr] = [] { LevelMgr::Instance().Init(); };
    boot[BootStep::GameMgr] = [] { GameMgr::Instance().Init(); };
    boot[BootStep::GameViewMgr] = [] { GameViewMgr::Instance().Init(); };
    boot.battleToBuild = [] { BattleMgr::Instance().SwitchState(BattleState::Build); };
    boot.battleToBattle = [] { BattleMgr::Instance().SwitchState(BattleState::Battle); };
    // The frame time is read inside the function, at each tick; captured at wiring it would stay
    // frozen at one value.
    boot.tickGameView = [] { GameViewMgr::Instance().Tick(eng::Time::deltaTime()); };
    boot.tickLevel = [] { LevelMgr::Instance().Tick(eng::Time::deltaTime()); };
}

}  // namespace app
