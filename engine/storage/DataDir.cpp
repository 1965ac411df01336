// The per-user data folder, following the XDG base directories.
#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng {

std::filesystem::path DefaultDataDir(std::string_view appFolder) {
    // Relative values are invalid for XDG variables and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / appFolder;
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / appFolder;
    return std::filesystem::path(".") / appFolder;
}

}  // namespace eng
