#include "engine/storage/web/BrowserStorage.h"

#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>

namespace eng::BrowserStorage {
namespace {

namespace fs = std::filesystem;

// A commit every frame must not become an IndexedDB write every frame.
constexpr std::chrono::milliseconds MIN_GAP{250};

fs::path watched;
std::uint64_t copiedFingerprint = 0;
std::chrono::steady_clock::time_point lastCheck{};
int started = 0;

// Names, sizes and change times of every file below the folder, folded into one number: the
// in-memory file system stamps each write, so any write changes it.
std::uint64_t Fingerprint() {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    std::error_code ec;
    for (fs::recursive_directory_iterator it(watched, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (!it->is_regular_file(fe)) continue;
        mix(std::hash<std::string>{}(it->path().string()));
        mix(static_cast<std::uint64_t>(it->file_size(fe)));
        mix(static_cast<std::uint64_t>(it->last_write_time(fe).time_since_epoch().count()));
    }
    return h;
}

void Copy(std::uint64_t fingerprint) {
    copiedFingerprint = fingerprint;
    ++started;
    // One copy at a time; a change made meanwhile is seen by the next check.
    EM_ASM({
        if (Module.qkSyncing) { Module.qkSyncAgain = true; return; }
        Module.qkSyncing = true;
        const done = function(err) {
            if (err) console.warn('saves could not be stored: ' + err);
            Module.qkSyncing = false;
            Module.qkSyncsDone = (Module.qkSyncsDone || 0) + 1;
            if (Module.qkSyncAgain) { Module.qkSyncAgain = false; Module.qkSyncing = true; FS.syncfs(false, done); }
        };
        FS.syncfs(false, done);
    });
}

}  // namespace

void Watch(const fs::path& folder) {
    watched = folder;
    copiedFingerprint = Fingerprint();
}

void FlushIfChanged() {
    const auto now = std::chrono::steady_clock::now();
    if (watched.empty() || now - lastCheck < MIN_GAP) return;
    lastCheck = now;
    if (const std::uint64_t f = Fingerprint(); f != copiedFingerprint) Copy(f);
}

void FlushNow() {
    if (!watched.empty()) Copy(Fingerprint());
}

int Flushes() { return started; }

}  // namespace eng::BrowserStorage
