// What the boot component calls into: the start-up steps in their fixed order and the hooks of the
// managers above the frame. Higher layers fill their slots when the binary is wired; an empty slot
// is skipped, so the game boots with whichever managers exist.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/Routine.h"
#include "frame/EnumNames.h"

// The order of this list is the order of initialisation, and so the order in which managers
// receive a message that several of them handle.
enum class BootStep : int {
    LanguageMgr,
    ObjectPool,
    BattleMgr,  // created, not initialised
    GradeMgr,
    CurrencyMgr,
    ScoreMgr,
    ShopMgr,
    TaskMgr,
    SignMgr,
    SettingsMgr,
    ADHelper,
    GuideMgr,
    BossMgr,
    SkillMgr,
    LevelMgr,
    GameMgr,
    FactoryMgr,
    TutorialLoading,  // Launch's own: the Loading state when the first tutorial is still to come
    GameViewMgr,
    FactoryViewMgr,
    CameraMgr,
    EnterGame,    // Launch's own: sends EnterGame
    FirstScreen,  // Launch's own: main screen, or the first level one second later
};

template <>
struct EnumNames<BootStep> {
    static constexpr EnumEntry<BootStep> entries[] = {
        {BootStep::LanguageMgr, "LanguageMgr"},
        {BootStep::ObjectPool, "ObjectPool"},
        {BootStep::BattleMgr, "BattleMgr"},
        {BootStep::GradeMgr, "GradeMgr"},
        {BootStep::CurrencyMgr, "CurrencyMgr"},
        {BootStep::ScoreMgr, "ScoreMgr"},
        {BootStep::ShopMgr, "ShopMgr"},
        {BootStep::TaskMgr, "TaskMgr"},
        {BootStep::SignMgr, "SignMgr"},
        {BootStep::SettingsMgr, "SettingsMgr"},
        {BootStep::ADHelper, "ADHelper"},
        {BootStep::GuideMgr, "GuideMgr"},
        {BootStep::BossMgr, "BossMgr"},
        {BootStep::SkillMgr, "SkillMgr"},
        {BootStep::LevelMgr, "LevelMgr"},
        {BootStep::GameMgr, "GameMgr"},
        {BootStep::FactoryMgr, "FactoryMgr"},
        {BootStep::TutorialLoading, "TutorialLoading"},
        {BootStep::GameViewMgr, "GameViewMgr"},
        {BootStep::FactoryViewMgr, "FactoryViewMgr"},
        {BootStep::CameraMgr, "CameraMgr"},
        {BootStep::EnterGame, "EnterGame"},
        {BootStep::FirstScreen, "FirstScreen"},
    };
};
// Every step has its slot and runs in enumeration order, so the table must cover the whole list.
static_assert(EnumListsZeroTo(BootStep::FirstScreen));

constexpr int BOOT_STEP_COUNT = EnumCount<BootStep>();

struct BootTable {
    // Fills the frame's own manager step (the object pool).
    BootTable();

    std::function<void()>& operator[](BootStep step) { return steps[static_cast<std::size_t>(step)]; }
    const std::function<void()>& operator[](BootStep step) const { return steps[static_cast<std::size_t>(step)]; }

    // Slots of the three steps Launch performs itself are never called.
    std::array<std::function<void()>, BOOT_STEP_COUNT> steps;

    // The table-loading routine the client routine waits for (RefDataMgr.Init).
    std::function<eng::Routine()> loadTables;
    // GuideMgr.CheckIsGuide(NormalGuide): the first tutorial is still to be played. Unset: it is not.
    std::function<bool()> isNormalGuide;
    // BattleMgr.SwitchState(Build) and BattleMgr.SwitchState(Battle).
    std::function<void()> battleToBuild;
    std::function<void()> battleToBattle;
    // The main loop, in this order every frame: factories, game view, level.
    std::function<void()> tickFactory;
    std::function<void()> tickGameView;
    std::function<void()> tickLevel;
    // Runs the set main-loop ticks in that order; the boot component calls it every frame.
    void TickMainLoop() const;
    // Platform settings asked for at creation: no screen sleep, and vertical sync every blank.
    std::function<void()> keepScreenAwake;
    std::function<void(int vBlanks)> setVSyncCount;
};
