// Shared set-up for the decoder fuzzers: a quiet log, an in-memory store and a trap.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Aborts so that libFuzzer records the input; used for broken round trips.
#define FUZZ_CHECK(cond)                                                      \
    do {                                                                      \
        if (!(cond)) {                                                        \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                     \
        }                                                                     \
    } while (0)

// A fresh store per input so that runs do not depend on each other.
inline void FuzzFreshStore() {
    static const bool quiet = (eng::Log::SetSilenced(true), true);
    (void)quiet;
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
}

// Counts the errors logged while alive.
class FuzzErrorCount {
public:
    FuzzErrorCount() : id_(eng::Log::AddSink([this](const eng::LogEntry& e) { count_ += e.level == eng::LogLevel::Error; })) {}
    ~FuzzErrorCount() { eng::Log::RemoveSink(id_); }
    int Count() const { return count_; }

private:
    int count_ = 0;
    int id_;
};

// A scratch folder of this process, emptied for each input; removed by nobody (it is below /tmp).
inline const std::filesystem::path& FuzzScratch() {
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                             ("qk-fuzz-" + std::to_string(static_cast<long>(getpid())));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// The input as text, and its first byte as a choice among `count` (the rest is the text).
inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
inline std::size_t FuzzPick(const std::uint8_t*& data, std::size_t& size, std::size_t count) {
    if (size == 0) return 0;
    const std::size_t pick = data[0] % count;
    ++data;
    --size;
    return pick;
}
