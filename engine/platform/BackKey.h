// The device's back action (Esc on desktops, the system back button on phones). The platform host
// presses it; the game sets the one handler that decides what "back" means on the current screen.
#pragma once

#include <functional>

namespace eng {

class BackKey {
public:
    using Handler = std::function<void()>;

    // Replaces the handler; an empty one makes back do nothing.
    static void SetHandler(Handler handler);
    // Runs the handler, if any. Also what an input script's back command should call.
    static void Press();

private:
    static Handler& Current();
};

}  // namespace eng
