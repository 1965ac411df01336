// A plain screen with the lines that stop the run (a damaged installation), shown until the
// window is closed; headless runs only print them.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {

// The exit code of a run stopped by damaged game data.
inline constexpr int EXIT_DAMAGED_DATA = 3;

// Prints the closing line on stderr and, in a window (or offscreen), shows `lines`; returns
// EXIT_DAMAGED_DATA.
int ShowDamagedData(const Options& options, const std::vector<std::string>& lines);

}  // namespace app
