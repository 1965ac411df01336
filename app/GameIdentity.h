// The game's names the engine is told about: window title, data folder, screenshot files.
#pragma once

namespace app {

inline constexpr const char* GAME_TITLE = "Quiver Keep";
inline constexpr const char* GAME_FOLDER = "quiverkeep";

}  // namespace app
