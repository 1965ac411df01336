// Where the game keeps the player's files when the command line names no folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace eng {

// $XDG_DATA_HOME/<appFolder>, else ~/.local/share/<appFolder>; "./<appFolder>" when neither
// can be found (a sandbox without a home).
std::filesystem::path DefaultDataDir(std::string_view appFolder);

}  // namespace eng
