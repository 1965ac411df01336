// The quiverkeep binary: parses flags, sets up data and saves, boots the game and runs the loop.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "quiverkeep: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    return app::RunGame(options, argc > 0 ? argv[0] : "quiverkeep");
}
