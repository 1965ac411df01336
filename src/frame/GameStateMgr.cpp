/*
 * Moves the game between its coarse states and keeps the windows in step: a switch records the old
 * state, closes every window group, then opens the window WindowOf names for the new state.
 */
#include "frame/GameStateMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "frame/WindowOpener.h"

std::string GameStateName(GameState state) {
    switch (state) {
        case GameState::None: return "None";
        case GameState::Loading: return "Loading";
        case GameState::Main: return "Main";
        case GameState::Battle: return "Battle";
        case GameState::GameOver: return "GameOver";
    }
    return std::to_string(static_cast<int>(state));
}

std::string_view GameStateMgr::WindowOf(GameState state) {
    switch (state) {
        case GameState::Loading: return "LoadingWindow";
        case GameState::Main: return "MainWindow";
        case GameState::Battle: return "BattleWindow";
        default: return {};
    }
}

void GameStateMgr::SwitchState(GameState state) {
    // Logged but not refused: the switch goes on, and preState ends up equal to curState.
    if (state == curState) eng::Log::Error(SAME_STATE_ERROR);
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
    // Reached only by a value outside the enumeration, such as 7, logged as "Undefined:7";
    // curState already holds it by then.
    eng::Log::Error("Undefined:" + GameStateName(state));
}
