// Plugs the window framework and the UI toolkit into the layers below: the frame's window opener
// becomes the window manager, the pointer-over-interface test asks the UI event system, and
// localised texts reach the text widget.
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
