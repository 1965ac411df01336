// One run of the game for the given flags; returns the process exit code.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace eng {
class Engine;
}

namespace app {
int RunGame(const Options& options, const std::string& argv0);

// Creates the scene's boot object; every run mode calls it once its platform is up, since the boot
// opens the loading window at once.
void CreateBootObject(eng::Engine& engine);
}  // namespace app
