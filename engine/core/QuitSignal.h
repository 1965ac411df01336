// SIGINT and SIGTERM as a request to quit: the first one is noted and the run loop ends through its
// normal quit path (so the game saves once); a second one ends the process at once.
#pragma once

namespace eng {

class QuitSignal {
public:
    // Replaces the two signals' handlers until Uninstall; Received starts at 0.
    static void Install();
    static void Uninstall();
    // The signal that asked to quit, or 0.
    static int Received();
};

}  // namespace eng
