// Keeps the coarse game state; every change closes the windows of all groups and opens the state's window.
#pragma once

#include <string_view>

#include "frame/boot/GameState.h"
#include "frame/Singleton.h"

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    static constexpr std::string_view SAME_STATE_ERROR = "The Same State, Please Check Code";

    void Init() {}
    void Clear() {}

    // Switching to the state already held is logged as an error and still performed.
    void SwitchState(GameState state);

    // The window a state stands for; empty for None and GameOver and for values outside the enumeration.
    static std::string_view WindowOf(GameState state);

    GameState curState = GameState::None;
    GameState preState = GameState::None;
};
