// The window manager as the frame's window opener (the game's wiring installs it).
#pragma once

#include <string_view>

#include "frame/WindowOpener.h"

class WindowMgrOpener : public IWindowOpener {
public:
    void OpenWindow(std::string_view windowName) override;
    void CloseWindow(std::string_view windowName) override;
    void CloseGroupWindow(int group) override;
};
