/*
 * Maps states to window names and carries out the switch between them. Both state fields are
 * updated before any window call, and the new window opens only after the groups are closed, so
 * the closing cannot take it down again.
 */
#include "frame/boot/GameStateMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "frame/WindowOpener.h"

std::string_view GameStateMgr::WindowOf(GameState state) {
    switch (state) {
        case GameState::Loading: return "LoadingWindow";
        case GameState::Main: return "MainWindow";
        case GameState::Battle: return "BattleWindow";
        default: return {};
    }
}

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) eng::Log::Error(SAME_STATE_ERROR);
    // Switching to the held state makes both fields equal, losing the earlier previous state.
    preState = curState;
    curState = state;
    // Group numbers run over the state count, so group 0 is closed too.
    for (int group = 0; group < GAME_STATE_COUNT; ++group) FrameWindows::CloseGroup(group);
    switch (state) {
        case GameState::None:
        case GameState::GameOver: return;
        case GameState::Loading:
        case GameState::Main:
        case GameState::Battle: FrameWindows::Open(WindowOf(state)); return;
    }
    eng::Log::Error("Undefined:" + EnumToString(state));
}
