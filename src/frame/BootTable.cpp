#include "frame/BootTable.h"

#include "frame/ObjectPool.h"

std::string_view BootStepName(BootStep step) {
    static constexpr std::array<std::string_view, BOOT_STEP_COUNT> NAMES = {
        "LanguageMgr", "ObjectPool", "BattleMgr",      "GradeMgr",    "CurrencyMgr",    "ScoreMgr",
        "ShopMgr",     "TaskMgr",    "SignMgr",        "SettingsMgr", "ADHelper",       "GuideMgr",
        "BossMgr",     "SkillMgr",   "LevelMgr",       "GameMgr",     "FactoryMgr",     "TutorialLoading",
        "GameViewMgr", "FactoryViewMgr", "CameraMgr",  "EnterGame",   "FirstScreen",
    };
    const int i = static_cast<int>(step);
    return i >= 0 && i < BOOT_STEP_COUNT ? NAMES[static_cast<std::size_t>(i)] : std::string_view("?");
}

BootTable::BootTable() {
    (*this)[BootStep::ObjectPool] = [] { ObjectPool::Instance().Init(); };
}

void BootTable::TickMainLoop() const {
    if (tickFactory) tickFactory();
    if (tickGameView) tickGameView();
    if (tickLevel) tickLevel();
}
