// The game's names the engine is told about: window title, data folder, screenshot files.
#pragma once

namespace app {

inline constexpr const char* GAME_TITLE = "Quiver Keep";
inline constexpr const char* GAME_FOLDER = "quiverkeep";
// The aspect the scenes are framed for (540x960): a narrower screen sees this width and more height.
inline constexpr float FRAMING_ASPECT = 540.f / 960.f;
// The loading screen's sky blue (#A9DDFC), shown the moment the window opens.
inline constexpr float LOADING_BACKGROUND[4] = {0xA9 / 255.f, 0xDD / 255.f, 0xFC / 255.f, 1.f};

}  // namespace app
