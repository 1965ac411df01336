#include "engine/core/QuitSignal.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace eng {
namespace {

volatile std::sig_atomic_t received = 0;

// Only what a signal handler may do: note the signal, or leave at once.
extern "C" void OnQuitSignal(int sig) {
    if (received != 0) _exit(128 + sig);
    received = sig;
}

void Handle(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int sig : {SIGINT, SIGTERM}) sigaction(sig, &action, nullptr);
}

}  // namespace

void QuitSignal::Install() {
    received = 0;
    Handle(OnQuitSignal);
}

void QuitSignal::Uninstall() { Handle(SIG_DFL); }

int QuitSignal::Received() { return received; }

}  // namespace eng
