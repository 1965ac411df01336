// A throw-away resources root for tests that need data files; the previous root comes back afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"

namespace enginetest {

class TempResources {
public:
    TempResources() : previous_(eng::Resources::Root()) {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("qk-engine-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        eng::Resources::SetRoot(dir_);
    }
    ~TempResources() {
        eng::Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // `file` is relative to the root and includes its extension.
    void Write(const std::string& file, std::string_view text) const {
        std::filesystem::path p = dir_ / file;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

}  // namespace enginetest
