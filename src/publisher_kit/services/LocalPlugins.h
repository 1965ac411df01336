// Local stand-ins for the maker's native plugins: install source, crash handler and rating prompt.
#pragma once

#include <functional>
#include <string>

#include "publisher_kit/services/NativeBridge.h"

namespace Quorrel::Bundles::Internal::kitsvc {

// Class and method names the kit calls through the bridge.
inline constexpr const char* INSTALL_SOURCE_CLASS = "com.qv.installsource.QvInstallSource";
inline constexpr const char* CRASH_HANDLER_CLASS = "com.qv.carshcatch.CrashHandler";
inline constexpr const char* RATE_CLASS = "com.aar.rate.RateUtils";

class LocalPlugins {
public:
    // Registers the three plugins on `bridge`. The install source reports `installerName`;
    // the crash handler reports to the scene object named `crashReceiver`.
    static void Register(NativeBridge& bridge, std::string installerName, std::string crashReceiver);

    // Fatal signals the crash handler catches once its "Init" has run.
    static bool CrashHandlerInstalled();
    // Puts the default handlers back (tests).
    static void UninstallCrashHandler();

    // Rating prompts shown so far (each also reaches KitHooks::presentRatePrompt).
    static int RatePrompts();
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
