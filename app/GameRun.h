// One run of the game for the given flags; returns the process exit code.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace app {
int RunGame(const Options& options, const std::string& argv0);
}  // namespace app
