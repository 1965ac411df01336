// The quiverkeep binary: hands the command line to the app library.
#include <string>
#include <vector>

#include "app/GameRun.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunCommandLine(args, argc > 0 ? argv[0] : "quiverkeep");
}
