// POSIX calls the browser's C library declares but does not have. A page gets no signals, so a
// handler's own stack is never needed: the call fails as on a system without the feature.
#include <cerrno>
#include <csignal>

extern "C" int sigaltstack(const stack_t*, stack_t*) {
    errno = ENOSYS;
    return -1;
}
