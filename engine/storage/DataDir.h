// Where the game keeps the player's files when the command line names no folder.
#pragma once

#include <filesystem>

namespace eng {

// $XDG_DATA_HOME/quiverkeep, else ~/.local/share/quiverkeep; "./quiverkeep" when neither
// can be found (a sandbox without a home).
std::filesystem::path DefaultDataDir();

}  // namespace eng
