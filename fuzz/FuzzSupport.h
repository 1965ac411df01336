// Shared set-up for the decoder fuzzers: a quiet log, an in-memory store and a trap.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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
