// Heap allocations counted by the replaced global operator new of a binary that links qk_alloc_counter.
#pragma once

#include <cstdint>

namespace AllocationCounter {

// Allocations made in this process so far (every thread).
std::uint64_t Count();

// Called on every allocation while set (a benchmark's look at where they come from); it must not allocate.
using Hook = void (*)();
void SetHook(Hook hook);

}  // namespace AllocationCounter
