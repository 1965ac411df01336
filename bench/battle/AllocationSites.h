// Where a benchmark's heap allocations come from: call stacks counted while recording, printed by count.
#pragma once

#include <cstdint>
#include <cstdio>

namespace AllocationSites {

// Recording is on when the environment sets QK_ALLOC_SITES (it slows every allocation down).
bool Wanted();
void Start();
void Stop();
// The busiest call stacks, each with its allocations per `perUnits` (frames, say).
void Print(std::FILE* out, double perUnits, int top = 12);

}  // namespace AllocationSites
