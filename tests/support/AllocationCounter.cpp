// Replaces the global allocation functions with counting ones; linked as objects, so they win.
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Counts heap allocations by routing the replaced operator new forms through Allocate, which bumps
// an atomic total, calls the hook if one is set and then takes memory from the C heap. Both
// globals are atomics with relaxed order: threads may allocate at once, but the count orders no
// other memory.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<AllocationCounter::Hook> g_hook{nullptr};

void* Allocate(std::size_t size, std::size_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (AllocationCounter::Hook hook = g_hook.load(std::memory_order_relaxed)) hook();
    if (size == 0) size = 1;
    // aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes at 64 become
    // 128. Plain new passes 0 and takes the malloc branch.
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

std::uint64_t AllocationCounter::Count() { return g_allocations.load(std::memory_order_relaxed); }
void AllocationCounter::SetHook(Hook hook) { g_hook.store(hook, std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) { return Allocate(size, static_cast<std::size_t>(align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return Allocate(size, static_cast<std::size_t>(align)); }
// free accepts memory from both malloc and aligned_alloc, so each delete form can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
