// Moves an interface element down on tall screens of older phones, which do not lay out around
// display cut-outs themselves.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class SafeAdapt : public eng::Component {
public:
    static constexpr std::string_view CLASS_NAME = "SafeAdapt";
    // Newer systems keep content clear of cut-outs on their own.
    static constexpr int LAST_UNADAPTED_SDK = 27;

    enum class Device : int { Phone = 0, PhoneX = 1 };

    std::string_view TypeName() const override { return CLASS_NAME; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;
    void Awake() override;

    // The three characters after the first "-" of the description as an integer; -1 when they are not one.
    static int ParseSdkVersion(std::string_view osDescription);
    // 2 (neither kind) above 0.7, Phone above 0.5, else PhoneX.
    static int DeviceOf(float aspect);

    float AdaptMoveY = -88.f;
    static inline int _sdkVersion = -1;
    int device = 0;
};
