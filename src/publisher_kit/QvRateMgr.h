// The two calls that open the native rating prompt.
#pragma once

namespace Quorrel::Bundles::Internal {

class QvRateMgr {
public:
    // A missing native class throws at the call, as the bridge does on the device.
    static void ShowRate();
    static void ShowJumpRate();
};

}  // namespace Quorrel::Bundles::Internal
