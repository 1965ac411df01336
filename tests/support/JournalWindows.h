// A window opener that writes every call into a journal: "open X", "close X", "group N".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/WindowOpener.h"

using Journal = std::vector<std::string>;

class JournalWindows : public IWindowOpener {
public:
    explicit JournalWindows(Journal& journal) : journal_(journal) {}
    void OpenWindow(std::string_view name) override { journal_.push_back("open " + std::string(name)); }
    void CloseWindow(std::string_view name) override { journal_.push_back("close " + std::string(name)); }
    void CloseGroupWindow(int group) override { journal_.push_back("group " + std::to_string(group)); }

private:
    Journal& journal_;
};
