// A scratch resources root: the engine loads from it while it lives, then the previous root comes back.
#pragma once

#include <filesystem>
#include <string_view>

#include "TempDir.h"
#include "engine/core/Resources.h"

class TempResources {
public:
    explicit TempResources(std::string_view tag = "res") : dir_(tag), previous_(eng::Resources::Root()) {
        eng::Resources::SetRoot(dir_.Path());
    }
    ~TempResources() { eng::Resources::SetRoot(previous_); }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    const std::filesystem::path& Path() const { return dir_.Path(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return dir_ / relative; }

    // Writes a file below the root; what is cached already stays cached until ClearCache.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const {
        return dir_.Write(relative, text);
    }
    // Copies a shipped file or folder (`relative` below `shipped`) to the same place below the root.
    void CopyShipped(const std::filesystem::path& shipped, const std::filesystem::path& relative) const {
        const std::filesystem::path to = dir_ / relative;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy(shipped / relative, to, std::filesystem::copy_options::recursive);
    }

private:
    TempDir dir_;
    std::filesystem::path previous_;
};
