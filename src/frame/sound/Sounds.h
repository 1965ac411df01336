// The names of the shipped clips (resources/Sound/<name>.wav), for SoundMgr::PlaySound and PlayMusic.
#pragma once

#include <string_view>

struct Sounds {
    static constexpr std::string_view CRATE_TAP = "CrateTap";      // a crate is taken from the pile
    static constexpr std::string_view CRATE_LAND = "CrateLand";    // it lands in its slot
    static constexpr std::string_view BOW = "BowRelease";          // an archer looses an arrow
    static constexpr std::string_view ARROW_HIT = "ArrowHit";      // an arrow lands on its enemy
    static constexpr std::string_view ENEMY_DEATH = "EnemyDeath";  // a soldier or boss falls
    static constexpr std::string_view CASTLE_HIT = "CastleHit";    // the wall loses hit points
    static constexpr std::string_view SLOT_UNLOCK = "SlotUnlock";  // a closed slot opens
    static constexpr std::string_view SKILL = "Skill";             // a skill is used
    static constexpr std::string_view WIN = "Win";
    static constexpr std::string_view LOSS = "Lose";
    static constexpr std::string_view COLLECT = "Collect";         // coins or diamonds collected
    static constexpr std::string_view BUTTON = "Button";           // any button press
    static constexpr std::string_view WINDOW_OPEN = "WindowOpen";
    static constexpr std::string_view MUSIC = "CalmLoop";          // the music, looping
};
