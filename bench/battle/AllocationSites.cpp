// Call stacks of allocations in a fixed table, so recording one allocates nothing itself.
#include "AllocationSites.h"

#include "AllocationCounter.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace AllocationSites {
namespace {

// Counts heap allocations by call stack. Start hooks Record into AllocationCounter, Record files
// each reported stack in a global hash table, Stop unhooks it, and Print turns the table into
// names and merges similar stacks. The table is not cleared in between, so several Start and Stop
// pairs add up to one report. Print allocates strings and vectors itself, so call it after Stop,
// or its own work is recorded too.
constexpr int DEPTH = 10;
constexpr int SKIP = 1;  // the hook itself; operator new is dropped by name when printing
constexpr std::size_t SLOTS = 4096;

// A count of zero marks a free slot. Slots are not released once taken, which lets a probe stop at
// the first free one.
struct Site {
    std::array<void*, DEPTH> frames{};
    int depth = 0;
    std::uint64_t hash = 0;
    std::uint64_t count = 0;
};

std::array<Site, SLOTS> g_sites;
std::uint64_t g_lost = 0;
// Breaks recursion: an allocation made while Record runs on this thread would enter the hook
// again. Each way out of Record after the flag is set must reset it, or the thread records nothing
// more.
thread_local bool t_inside = false;

void Record() {
    if (t_inside) return;
    t_inside = true;
    void* raw[DEPTH + SKIP];
    const int n = backtrace(raw, DEPTH + SKIP);
    const int depth = std::max(0, n - SKIP);
    std::uint64_t hash = 1469598103934665603ull;
    // Multiplying after each xor makes the order of frames count, not just which frames occur.
    for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<std::uintptr_t>(raw[SKIP + i])) * 1099511628211ull;
    for (std::size_t probe = 0; probe < SLOTS; ++probe) {
        // Linear probing with wrap-around: if slot 4095 holds another hash, the next try is slot
        // 0. Stacks are told apart by hash alone; the frames are not compared.
        Site& s = g_sites[(hash + probe) % SLOTS];
        if (s.count == 0) {
            s.hash = hash;
            s.depth = depth;
            std::copy(raw + SKIP, raw + SKIP + depth, s.frames.begin());
        } else if (s.hash != hash) {
            continue;
        }
        ++s.count;
        t_inside = false;
        return;
    }
    // Reached once all 4096 slots belong to other hashes. It counts lost allocations, not lost
    // stacks.
    ++g_lost;
    t_inside = false;
}

// "binary(_ZN3eng5TweenC2Ev+0x1c) [0x...]" -> "eng::Tween::Tween()".
std::string Readable(const char* symbol) {
    const char* open = std::strchr(symbol, '(');
    const char* plus = open ? std::strchr(open, '+') : nullptr;
    // A frame without an exported name reads "binary(+0x1c) [0x...]" and is returned whole; Print
    // recognises it by the "(+0x".
    if (!open || !plus || plus == open + 1) return symbol;
    const std::string mangled(open + 1, plus);
    int status = 0;
    // The demangler returns malloc'd memory, hence free. A plain C name makes it fail, and the
    // name is then used as it stands.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : mangled;
    if (text.size() > 160) text = text.substr(0, 157) + "...";
    return text;
}

}  // namespace

bool Wanted() { return std::getenv("QK_ALLOC_SITES") != nullptr; }

void Start() {
    void* warm[4];
    backtrace(warm, 4);  // its first call loads the unwinder, which allocates
    AllocationCounter::SetHook(&Record);
}

void Stop() { AllocationCounter::SetHook(nullptr); }

void Print(std::FILE* out, double perUnits, int top) {
    // Stacks that share their innermost named frames are one site: the callers above them vary.
    constexpr int NAMED = 3;
    // QK_ALLOC_SITES=raw keeps the unexported frames, as offsets into the binary for `nm` to name.
    const char* mode = std::getenv("QK_ALLOC_SITES");
    const bool raw = mode && std::string_view(mode) == "raw";
    struct Group {
        std::string where;
        std::uint64_t count = 0;
    };
    std::vector<Group> groups;
    std::size_t distinct = 0;
    for (const Site& s : g_sites) {
        if (!s.count) continue;
        ++distinct;
        // One malloc'd block holds the pointers and their strings, so a single free releases both.
        // If it is null, the loop below is skipped and the stack joins the group with an empty
        // name.
        std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(const_cast<void* const*>(s.frames.data()), s.depth),
                                                        std::free);
        std::string where, last;
        int named = 0;
        for (int f = 0; f < s.depth && symbols && named < NAMED; ++f) {
            const std::string name = Readable(symbols.get()[f]);
            // Unexported, the library's own, or a recursion's next level: the caller says more.
            if ((!raw && name.find("(+0x") != std::string::npos) || name.rfind("std::", 0) == 0 ||
                name.rfind("operator new", 0) == 0 || name == last)
                continue;
            where += (named ? "\n             < " : "") + name;
            last = name;
            ++named;
        }
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.where == where; });
        if (it == groups.end()) groups.push_back({where, s.count});
        else it->count += s.count;
    }
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.count > b.count; });
    std::fprintf(out, "allocation sites (%zu stacks, %llu not recorded), per unit:\n", distinct,
                 static_cast<unsigned long long>(g_lost));
    for (int i = 0; i < top && i < static_cast<int>(groups.size()); ++i) {
        const Group& g = groups[static_cast<std::size_t>(i)];
        std::fprintf(out, "%8.3f  %s\n", static_cast<double>(g.count) / perUnits, g.where.c_str());
    }
}

}  // namespace AllocationSites
