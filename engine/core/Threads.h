// Whether this build may start threads. A browser page without cross-origin isolation has no
// shared memory, so the browser build has none and does the same work on the calling thread.
#pragma once

#include <algorithm>
#include <thread>

namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool THREADS_AVAILABLE = false;
#else
inline constexpr bool THREADS_AVAILABLE = true;
#endif

// Threads a job may use at most, the calling one included: 1 where none can start.
inline unsigned UsableThreads() {
    if constexpr (!THREADS_AVAILABLE) return 1;
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace eng
