// The application's mode under the screens: at the main screen, building in the city, or in a level.
// It is not the screens' own GameState: the city is entered from the main screen without a screen
// state of its own, and Loading and GameOver are screens with no mode.
#pragma once

#include "frame/EnumNames.h"

enum class BattleState : int { Main = 0, Build = 1, Battle = 2 };

template <>
struct EnumNames<BattleState> {
    static constexpr EnumEntry<BattleState> entries[] = {
        {BattleState::Main, "Main"}, {BattleState::Build, "Build"}, {BattleState::Battle, "Battle"}};
};
