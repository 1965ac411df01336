/*
 * Links the native crash handler to the kit: Awake starts the handler by class name, and its
 * messages come back as method names through OnNativeMessage.
 */
#include "publisher_kit/CrashCallBack.h"

#include <stdexcept>

#include "engine/core/PrefStore.h"
#include "publisher_kit/QvLog.h"
#include "publisher_kit/services/KitServices.h"
#include "publisher_kit/services/LocalPlugins.h"

namespace Quorrel::Bundles::Internal {

void CrashCallBack::Awake() {
    QvLog::Log(TAG, "【CrashCallBack :Try InitCarshCallBack");
    kitsvc::NativeResult r = kitsvc::KitServices::Native().CallStatic(kitsvc::CRASH_HANDLER_CLASS, "Init");
    if (!r.ok) throw std::runtime_error(r.error);
}

void CrashCallBack::CarshInitCallBack() { QvLog::Log(TAG, "【CrashCallBack :InitCarshCallBack"); }

// Saving comes before logging, so the data does not wait on the log.
void CrashCallBack::CarshCallBack() {
    // Whatever the game wrote before the crash has to reach the disk before the process dies.
    eng::PrefStore::Current().Save();
    QvLog::Log(TAG, "【CrashCallBack :CarshCallBack");
}

void CrashCallBack::CarshHandle() {
    eng::PrefStore::Current().Save();
    QvLog::Log(TAG, "【CrashCallBack :CarshHandle");
}

// Names must match exactly, so renaming a callback means changing the native side as well. False
// means that the name is not handled here.
bool CrashCallBack::OnNativeMessage(std::string_view method) {
    if (method == "CarshInitCallBack") CarshInitCallBack();
    else if (method == "CarshCallBack") CarshCallBack();
    else if (method == "CarshHandle") CarshHandle();
    else return false;
    return true;
}

}  // namespace Quorrel::Bundles::Internal
