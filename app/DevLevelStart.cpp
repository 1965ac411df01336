#include "app/DevLevelStart.h"

#include "city/guide/GuideMgr.h"
#include "data/types/SharedTypes.h"
#include "frame/bus/TypedBus.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "ui/WindowMgr.h"
#include "ui/windows/WorldMaskWindow.h"

namespace app {

DevLevelStart::DevLevelStart(int level) : level_(level) {
    // The first level's tutorial would hold the field over level N: a level started by hand skips it.
    GuideMgr::Instance().skipFirstTutorial = true;
    enterGame_ = Subscribe<msg::EnterGame>([this] { OnEnterGame(); });
}

DevLevelStart::~DevLevelStart() {
    enterGame_.Reset();
    GuideMgr::Instance().skipFirstTutorial = false;
}

void DevLevelStart::OnEnterGame() {
    LevelMgr& levels = LevelMgr::Instance();
    if (LevelInfo* info = levels.levelInfo.get(); info && info->CurLevel() != level_) {
        info->PlayLevel(level_);  // the stored progress stays; a win stores at most level + 1
        info->InitAll();
        levels.canReset = true;
        // The castle's hit points were set for the stored level when the last play was cleared.
        if (GameInfo* game = GameMgr::Instance().info.get()) game->hpInfo.ResetHP();
    }
    WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
    Post(msg::EnableDark{DarkType::EnterLevel, true});
}

}  // namespace app
