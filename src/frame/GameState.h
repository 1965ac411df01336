// The coarse state of the game's screens; each state but None and GameOver has its window.
#pragma once

#include <string>

enum class GameState : int {
    None = 0,
    Loading = 1,
    Main = 2,
    Battle = 3,
    GameOver = 4,
};

constexpr int GAME_STATE_COUNT = 5;

// The member's name; a value outside the enumeration reads as its number.
std::string GameStateName(GameState state);
