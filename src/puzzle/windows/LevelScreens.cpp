/*
 * Opens the win or the continue window when the level's end is announced, and installs the back
 * key's handler alongside.
 */
#include "puzzle/windows/LevelScreens.h"

#include "puzzle/level/LevelInfo.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/windows/BackKeyRoute.h"
#include "puzzle/windows/ContinueWindow.h"
#include "puzzle/windows/WinWindow.h"

namespace {
// Its address is the key; the value is not used.
int token;  // identifies this connector's handlers
}  // namespace

void LevelScreens::Connect() {
    // Removing first makes a repeated Connect harmless: each window still has one handler.
    Disconnect();
    LevelInfo::onWinCountdownEnd.Add(&token, 0, [] { WindowMgr::Instance().OpenWindow<WinWindow>(); });
    GameMgr::onCastleFallen.Add(&token, 0, [] { WindowMgr::Instance().OpenWindow<ContinueWindow>(); });
    BackKeyRoute::Connect();
}

void LevelScreens::Disconnect() {
    LevelInfo::onWinCountdownEnd.Remove(&token, 0);
    GameMgr::onCastleFallen.Remove(&token, 0);
    BackKeyRoute::Disconnect();
}
