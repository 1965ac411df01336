// The frame's way to open and close windows: boot and state changes name windows without depending on
// the window layer above, whose manager the game's wiring plugs into FrameHooks.
#pragma once

#include <string_view>

#include "frame/FrameHooks.h"

// Calls before the window manager is plugged in do nothing: headless boots and tests without windows
// still run.
class FrameWindows {
public:
    // Windows by class name ("LoadingWindow", "MainWindow", "BattleWindow").
    static void Open(std::string_view windowName) {
        if (const auto& open = FrameHooks::Get().openWindow) open(windowName);
    }
    static void Close(std::string_view windowName) {
        if (const auto& close = FrameHooks::Get().closeWindow) close(windowName);
    }
    // Closes every open window of that group, with its close animation.
    static void CloseGroup(int group) {
        if (const auto& close = FrameHooks::Get().closeGroupWindow) close(group);
    }
};
