#include "puzzle/windows/LevelScreens.h"

#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/windows/ContinueWindow.h"
#include "puzzle/windows/WinWindow.h"
#include "ui/windows/QvMsgTipWindow.h"
#include "ui/windows/ScreenHooks.h"

namespace {
int token;  // identifies this connector's handlers
constexpr std::string_view FREE_SKILL_AD = "FreeSkill";
}  // namespace

void LevelScreens::Connect() {
    Disconnect();
    LevelInfo::onWinCountdownEnd.Add(&token, 0, [] { WindowMgr::Instance().OpenWindow<WinWindow>(); });
    GameMgr::onCastleFallen.Add(&token, 0, [] { WindowMgr::Instance().OpenWindow<ContinueWindow>(); });
    ScreenHooks::Get().curLevel = [] { return LevelMgr::Instance().GetLevel(); };
    SkillMgr& skills = SkillMgr::Instance();
    skills.showTip = [](std::string_view text) { QvMsgTipWindow::Show(text); };
    skills.freeSkillAd = [](std::function<void()> onSuccess) {
        ScreenHooks::Get().RewardedAd(FREE_SKILL_AD, std::move(onSuccess));
    };
}

void LevelScreens::Disconnect() {
    LevelInfo::onWinCountdownEnd.Remove(&token, 0);
    GameMgr::onCastleFallen.Remove(&token, 0);
}
