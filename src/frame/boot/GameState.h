// The coarse state of the game's screens; each state but None and GameOver has its window.
#pragma once

#include "frame/EnumNames.h"

enum class GameState : int {
    None = 0,
    Loading = 1,
    Main = 2,
    Battle = 3,
    GameOver = 4,
};

template <>
struct EnumNames<GameState> {
    static constexpr EnumEntry<GameState> entries[] = {{GameState::None, "None"},
                                                       {GameState::Loading, "Loading"},
                                                       {GameState::Main, "Main"},
                                                       {GameState::Battle, "Battle"},
                                                       {GameState::GameOver, "GameOver"}};
};
static_assert(EnumListsZeroTo(GameState::GameOver));

constexpr int GAME_STATE_COUNT = EnumCount<GameState>();
