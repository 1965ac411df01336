// Heap allocations counted by the replaced global operator new of a binary that links qk_alloc_counter.
#pragma once

#include <cstdint>

namespace AllocationCounter {

// Allocations made in this process so far (every thread).
std::uint64_t Count();

}  // namespace AllocationCounter
