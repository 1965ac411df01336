// The browser keeps the data folder in IndexedDB: the page mounts it before the game starts and
// reads it back (see the page's pre-run script); the game writes to memory, and this copies what
// changed into IndexedDB, at most a few times a second, and at once when the page goes away.
#pragma once

#include <filesystem>

namespace eng::BrowserStorage {

// The folder the page mounted; the store and the saves live under it.
void Watch(const std::filesystem::path& folder);
// Each frame: copies the folder out when a file in it changed and the last copy is old enough.
void FlushIfChanged();
// Now, whatever the last copy's age (the page is hidden or closing).
void FlushNow();
// Copies started and finished so far, for the page's test hook.
int Flushes();

}  // namespace eng::BrowserStorage
