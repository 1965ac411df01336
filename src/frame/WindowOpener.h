// The frame's way to open and close windows: the UI layer's window manager plugs in here, so boot
// and state changes can name windows without depending on the layer above.
#pragma once

#include <string_view>

class IWindowOpener {
public:
    virtual ~IWindowOpener() = default;
    // Windows by class name ("LoadingWindow", "MainWindow", "BattleWindow").
    virtual void OpenWindow(std::string_view windowName) = 0;
    virtual void CloseWindow(std::string_view windowName) = 0;
    // Closes every open window of that group, with its close animation.
    virtual void CloseGroupWindow(int group) = 0;
};

// Calls before an opener is plugged in do nothing: headless boots and tests without windows still run.
class FrameWindows {
public:
    // Borrowed; the opener outlives the calls (the window manager is a process-wide singleton).
    static void SetOpener(IWindowOpener* opener) { opener_ = opener; }
    static IWindowOpener* Opener() { return opener_; }

    static void Open(std::string_view windowName) {
        if (opener_) opener_->OpenWindow(windowName);
    }
    static void Close(std::string_view windowName) {
        if (opener_) opener_->CloseWindow(windowName);
    }
    static void CloseGroup(int group) {
        if (opener_) opener_->CloseGroupWindow(group);
    }

private:
    static inline IWindowOpener* opener_ = nullptr;
};
