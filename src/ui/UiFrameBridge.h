// Plugs the window framework and the UI hit test into the game frame: the frame's window opener
// becomes the window manager, and the pointer-over-interface test asks the UI event system.
#pragma once

#include <string_view>

#include "frame/WindowOpener.h"

class WindowMgrOpener : public IWindowOpener {
public:
    void OpenWindow(std::string_view windowName) override;
    void CloseWindow(std::string_view windowName) override;
    void CloseGroupWindow(int group) override;
};

// Call once at program start, before the boot component runs.
void ConnectUiToFrame();
