// One run of the game for the given flags, or for the command line; returns the process exit code.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
// The exit code of a run that found another game on its data folder.
inline constexpr int EXIT_FOLDER_IN_USE = 4;

int RunGame(const Options& options, const std::string& argv0);
// The binary's whole life: parses `args` (argv without the program), prints the help or a bad flag's
// one line (exit 2), else runs the game.
int RunCommandLine(const std::vector<std::string>& args, const std::string& argv0, std::FILE* out = stdout,
                   std::FILE* err = stderr);
}  // namespace app
