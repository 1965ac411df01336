/*
 * Registers native-style methods on the bridge for the install source, the crash handler and the
 * rating prompt. Calling "Init" on the crash class installs process-wide signal handlers, whose
 * state lives in g_crash because a signal handler receives no object of its own. A fatal signal
 * saves the preferences, messages the receiver through the bridge and then lets the default action
 * end the process.
 */
#include "publisher_kit/services/LocalPlugins.h"

#include <atomic>
#include <csignal>
#include <cstddef>

#include <unistd.h>

#include "engine/core/PrefStore.h"
#include "publisher_kit/services/KitHooks.h"
#include "publisher_kit/services/MainThreadQueue.h"

namespace Quorrel::Bundles::Internal::kitsvc {
namespace {

constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t SIGNAL_COUNT = sizeof(FATAL_SIGNALS) / sizeof(FATAL_SIGNALS[0]);
// A stack overflow leaves no stack for the handler; it runs on this one instead.
constexpr std::size_t ALT_STACK_SIZE = 64 * 1024;
alignas(16) char g_altStack[ALT_STACK_SIZE];

// previous[i] holds the action that FATAL_SIGNALS[i] had before installation, so both arrays must
// keep the same order.
struct CrashHook {
    const NativeBridge* bridge = nullptr;
    std::string receiver;
    bool installed = false;
    struct sigaction previous[SIGNAL_COUNT];
};
CrashHook g_crash;
std::atomic<bool> g_handling{false};

extern "C" void OnFatalSignal(int sig) {
    // Only the first fatal signal reports; one raised while reporting goes straight to the default.
    if (!g_handling.exchange(true)) {
        alarm(3);  // a flush that hangs must not keep a crashed process alive
        // Saving comes before the message, so a receiver that crashes in turn cannot cost the
        // saved preferences.
        eng::PrefStore::Current().Save();
        if (g_crash.bridge) g_crash.bridge->SendMessage(g_crash.receiver, "CarshCallBack");
    }
    // The signal is blocked while its handler runs, so the raised one stays pending and the
    // default action takes it when the handler returns.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void InstallCrashHandler(const NativeBridge& bridge, const std::string& receiver) {
    g_crash.bridge = &bridge;
    g_crash.receiver = receiver;
    // A repeated Init only changes the target. Installing again would store OnFatalSignal itself
    // as the previous action, and uninstalling could no longer undo it.
    if (g_crash.installed) return;
    stack_t alt{};
    alt.ss_sp = g_altStack;
    alt.ss_size = ALT_STACK_SIZE;
    // An alternate stack belongs to the calling thread alone, so only the thread that runs Init
    // gets this one.
    sigaltstack(&alt, nullptr);
    struct sigaction action{};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) sigaction(FATAL_SIGNALS[i], &action, &g_crash.previous[i]);
    g_crash.installed = true;
    g_handling = false;
}

int g_ratePrompts = 0;

void ShowRatePrompt(bool jump) {
    ++g_ratePrompts;
    if (const auto& present = KitHooks::Get().presentRatePrompt) present(jump);
}

}  // namespace

void LocalPlugins::Register(NativeBridge& bridge, std::string installerName, std::string crashReceiver) {
    bridge.Register(INSTALL_SOURCE_CLASS, "GetPackageInstallerName", [installerName] { return installerName; });
    // The closures and g_crash keep this plain pointer, so the bridge must outlive them.
    const NativeBridge* target = &bridge;
    bridge.Register(CRASH_HANDLER_CLASS, "Init", [target, crashReceiver] {
        InstallCrashHandler(*target, crashReceiver);
        // The native side confirms on the main thread, as its messages always arrive.
        MainThreadQueue::Instance().Post(0.f, [target, crashReceiver] {
            target->SendMessage(crashReceiver, "CarshInitCallBack");
        });
        return std::string();
    });
    bridge.Register(RATE_CLASS, "ShowRate", [] {
        ShowRatePrompt(false);
        return std::string();
    });
    bridge.Register(RATE_CLASS, "ShowJumpRate", [] {
        ShowRatePrompt(true);
        return std::string();
    });
}

bool LocalPlugins::CrashHandlerInstalled() { return g_crash.installed; }

void LocalPlugins::UninstallCrashHandler() {
    // Without an installation, previous is still all zero, and restoring it would wipe handlers
    // set by others.
    if (!g_crash.installed) return;
    for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) sigaction(FATAL_SIGNALS[i], &g_crash.previous[i], nullptr);
    g_crash.installed = false;
}

int LocalPlugins::RatePrompts() { return g_ratePrompts; }

}  // namespace Quorrel::Bundles::Internal::kitsvc
