/*
 * Collects what the game's managers, the running level, its scene and the city hold into one JSON
 * object, and formats that object as the STATE line. StateSnapshot reads the managers in turn and
 * writes several sections only when the object behind them exists, so a reader has to allow for
 * absent keys such as "hp", "slots" or "facilities". Crate positions come from TapPoint, which
 * ties them to the current main camera and screen size. Taking a snapshot can also do work, since
 * an on-demand renderer is told to prepare its frame here.
 */
#include "app/StateDump.h"

#include <cmath>
#include <optional>

#include "app/TapPoint.h"

#include "battle/formations/FormationProxy.h"
#include "city/economy/CurrencyMgr.h"
#include "city/factory/FactoryMgr.h"
#include "data/types/GuideStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "frame/boot/BattleMgr.h"
#include "frame/boot/GameState.h"
#include "frame/boot/GameStateMgr.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"
#include "puzzle/windows/BattleWindow.h"
#include "ui/WindowMgr.h"
#include "ui/windows/QvMsgTipWindow.h"

namespace app {
eng::OrderedJson StateSnapshot() {
    eng::OrderedJson s;
    s["frame"] = eng::Time::frameCount();
    s["time"] = eng::Time::time();
    s["battleState"] = EnumToString(BattleMgr::Instance().state);
    s["gameState"] = EnumToString(GameStateMgr::Instance().curState);
    s["openWindows"] = WindowMgr::Instance().openList;
    // Asked only when open: asking makes the window.
    if (WindowMgr::Instance().IsOpen(QvMsgTipWindow::CLASS_NAME))
        if (const QvMsgTipWindow* tip = QvMsgTipWindow::Instance(); tip && tip->txtTitle) s["tip"] = tip->txtTitle->text();
    // The battle window's red flash over a castle hit (its alpha, 0..1).
    if (WindowMgr::Instance().IsOpen(BattleWindow::CLASS_NAME))
        if (const BattleWindow* battle = BattleWindow::Instance(); battle && battle->hitUI)
            s["hitFlash"] = std::round(battle->hitUI->color.a * 1000.f) / 1000.f;
    // A headless run prepares only the frames it reports.
    if (eng::RenderSystem* render = eng::RenderSystem::Current(); render && render->PreparesOnDemand()) render->PrepareNow();
    // Read after PrepareNow, so that an on-demand run reports the frame it has just prepared and
    // not an earlier one. Without stats the "render" key is left out.
    if (auto stats = eng::RenderSystem::LastFrameStats()) {
        s["render"] = {{"drawCalls", stats->drawCalls}, {"triangles", stats->triangles}, {"instances", stats->instances}};
    }
    // The step of each running tutorial; a finished one is left out.
    eng::OrderedJson guides = eng::OrderedJson::object();
    for (GuideType t : {GuideType::NormalGuide, GuideType::BuildGuide})
        if (auto step = GuideStatus::Running(t)) guides[EnumToString(t)] = EnumToString(*step);
    // Written even when neither tutorial runs, as an empty object, so this key can be read without
    // a test.
    s["guides"] = guides;
    LevelMgr& levels = LevelMgr::Instance();
    s["level"] = levels.GetLevel();
    if (const GameInfo* info = GameMgr::Instance().info.get()) {
        s["hp"] = {{"cur", info->hpInfo.curHP()}, {"max", info->hpInfo.curMax}, {"dead", info->hpInfo.isDead}};
    }
    // A level without levelData still reports a lockCount of 0, but has no "demand" key.
    if (const LevelInfo* level = levels.levelInfo.get()) {
        s["lockCount"] = level->levelData ? level->levelData->LockCount : 0;
        s["totalLockCount"] = level->TotalLockCount;
        // The level's demand order, which a replay keeps and the next level computes anew.
        if (level->levelData) {
            eng::OrderedJson demand = eng::OrderedJson::array();
            // Products go out as their enum numbers, here and in "queue" below, so the two lists
            // can be compared directly.
            for (ProductType c : level->levelData->productTypeList) demand.push_back(static_cast<int>(c));
            s["demand"] = std::move(demand);
        }
    }
    if (const GameInfo* info = GameMgr::Instance().info.get()) {
        // Slots that are not in use are listed too; a reader has to filter on "inUse" rather than
        // count the entries.
        eng::OrderedJson slots = eng::OrderedJson::array();
        for (const VacanciesItemInfo& slot : info->vacanciesInfo.infoList) {
            slots.push_back({{"index", slot.curIndex},
                             {"state", EnumToString(slot.State)},
                             {"color", slot.colorNum},
                             {"ammo", slot.ammoCount},
                             {"inUse", slot.inUse},
                             {"flying", slot.isFlying}});
        }
        s["slots"] = std::move(slots);
    }
    // HasScene has to be asked before enemyView is dereferenced, as the pointer gets no null test
    // of its own.
    if (const GameView* view = GameViewMgr::Instance().View(); view && view->HasScene()) {
        const EnemyView& enemies = *view->enemyView;
        eng::OrderedJson queue = eng::OrderedJson::array();
        for (ProductType c : enemies.useColorList) queue.push_back(static_cast<int>(c));
        s["queueLength"] = enemies.useColorList.size();
        s["queue"] = std::move(queue);
        s["plannedFormations"] = enemies.waitCreateFormationList.size();
        s["formations"] = enemies.viewList.size();
        // Sums the units of the formations in viewList; planned ones add nothing. Two formations
        // of 5 and 7 units give "formations" 2 and "enemies" 12.
        std::size_t units = 0;
        for (const FormationProxy* f : enemies.viewList) units += f->enemyList.size();
        s["enemies"] = units;
        // Where a tap takes each free crate that shows, so a script can tap them (pixels, origin bottom-left).
        eng::OrderedJson freeAt = eng::OrderedJson::array();
        // Fetched once, so that "free" and "freeAt" describe the same set of crates.
        const std::vector<BoxView*> free = view->boxPile.FreeBoxes();
        for (const BoxView* box : free)
            if (std::optional<eng::Vec2> p = TapPoint(*box)) freeAt.push_back({std::lround(p->x), std::lround(p->y)});
        // "freeAt" can be shorter than "free", because a crate without a tap point is skipped:
        // with 4 free crates and one fully covered, "free" is 4 and "freeAt" has 3 pairs. A
        // position in "freeAt" is therefore no index into the free crates.
        s["pile"] = {{"boxes", view->boxPile.BoxCount()},
                     {"free", free.size()},
                     {"createOver", view->boxPile.createOver},
                     {"freeAt", std::move(freeAt)}};
    }
    // The battle skills: unlocked by levels won, uses refilled by watched ads.
    eng::OrderedJson skills = eng::OrderedJson::array();
    for (const SkillInfo& skill : SkillMgr::Instance().infoList)
        skills.push_back({{"type", EnumToString(skill.Type())}, {"unlocked", skill.IsUnlock()}, {"left", skill.LeftCount()}});
    s["skills"] = std::move(skills);
    s["currency"] = {{"gold", CurrencyMgr::Instance().Gold()}, {"diamond", CurrencyMgr::Instance().Diamond()}};
    if (const FactoryInfo* city = FactoryMgr::Instance().info.get()) {
        eng::OrderedJson facilities = eng::OrderedJson::array();
        for (const auto& f : city->infoList)
            facilities.push_back({{"index", f->curIndex}, {"state", EnumToString(f->State())}, {"canCollect", f->CanCollect()}});
        s["facilities"] = std::move(facilities);
    }
    return s;
}

// Without an indent, dump() keeps the JSON on one line and escapes line breaks inside strings, so
// a tip of several lines cannot split the STATE line. The caller adds the final newline.
std::string StateLine() { return "STATE " + StateSnapshot().dump(); }

}  // namespace app
