// Stands in for the window manager while it lives, writing every call of the frame's into a journal:
// "open X", "close X", "group N".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameHooks.h"

using Journal = std::vector<std::string>;

class JournalWindows {
public:
    explicit JournalWindows(Journal& journal) {
        FrameHooks& hooks = FrameHooks::Get();
        hooks.openWindow.Swap([&journal](std::string_view name) { journal.push_back("open " + std::string(name)); });
        hooks.closeWindow.Swap([&journal](std::string_view name) { journal.push_back("close " + std::string(name)); });
        hooks.closeGroupWindow.Swap([&journal](int group) { journal.push_back("group " + std::to_string(group)); });
    }
    ~JournalWindows() { Unplug(); }
    JournalWindows(const JournalWindows&) = delete;
    JournalWindows& operator=(const JournalWindows&) = delete;

    // No window manager from here on: the frame's calls go nowhere.
    static void Unplug() {
        FrameHooks& hooks = FrameHooks::Get();
        hooks.openWindow.Swap(nullptr);
        hooks.closeWindow.Swap(nullptr);
        hooks.closeGroupWindow.Swap(nullptr);
    }
};
