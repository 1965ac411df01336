// Registers the native crash handler and makes saved data durable when that handler reports a crash.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "publisher_kit/services/NativeBridge.h"

namespace Quorrel::Bundles::Internal {

class CrashCallBack : public eng::Component, public kitsvc::NativeMessageReceiver {
public:
    static constexpr const char* CLASS_NAME = "CrashCallBack";
    // The kit's own tag: the hook's lines go through the kit's log with its prefix and level.
    static constexpr const char* TAG = "QvSDKBundle";

    std::string_view TypeName() const override { return CLASS_NAME; }
    // A missing native handler class throws here, as the bridge does on the device.
    void Awake() override;

    // Called by the native handler by name.
    void CarshInitCallBack();
    void CarshCallBack();
    void CarshHandle();
    bool OnNativeMessage(std::string_view method) override;
};

}  // namespace Quorrel::Bundles::Internal
