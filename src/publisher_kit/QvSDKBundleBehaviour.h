// The kit's root object: loads the settings, gathers consent, checks the install source, starts analytics and ads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "publisher_kit/QvLog.h"
#include "publisher_kit/SDKBundleSettings.h"

namespace Quorrel::Bundles::Internal {

class QvSDKBundleBehaviour : public eng::Component {
public:
    static constexpr const char* TAG = "QvSDKBundle";
    static constexpr const char* CLASS_NAME = "QvSDKBundleBehaviour";

    struct LabelStyle {
        int fontSize = 40;
        bool bold = true;
        eng::Vec4 color{0.f, 1.f, 0.f, 1.f};
    };
    struct LabelRect {
        float x, y, width, height;
    };

    // The kit that started; null before, or when none could.
    static QvSDKBundleBehaviour* Instance();
    // This installation came from the platform's store: reporting is on.
    static bool IsCheckKey() { return isCheckKey; }

    const SDKBundleSettings* Settings = nullptr;
    QvLogLevel logLevel = QvLogLevel::DEBUG;
    std::optional<bool> _isInitialized;
    bool isWaitCallBack = false;
    float curWaitCallBackTime = 0.f;
    float waitCallBackTime = 60.f;

    float fps = 0.f;
    std::string fpsText;
    float frameMS = 0.f;
    LabelStyle labelStyle;
    eng::Vec2 position{16.f, 16.f};
    float elapsedIntervalTime = 0.f;
    int intervalFrameCount = 0;
    float updateInterval = 0.5f;

    // Runs at most once: analytics, then advertisements.
    void InitSDK();
    bool Started() const { return started; }

    std::string_view TypeName() const override { return CLASS_NAME; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;
    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // Tests only.
    static void ResetStatics();

private:
    void OnConsetnCallBack();
    void OnTrackCallBack();
    void CheckKey();
    void UpdateFps();

    bool started = false;
    bool lostFocus = false;
    int consentHandler = 0;
    int trackHandler = 0;
    static inline eng::Ref<QvSDKBundleBehaviour> instance;
    static inline bool isCheckKey = false;
};

// "FPS: {0:.00} ({1:.00} ms)" as the platform's custom format writes it: two decimals, no leading zero.
std::string FormatFpsText(float fps, float frameMs);
// To two decimal places, halves to even.
float RoundHalfEven2(float value);

}  // namespace Quorrel::Bundles::Internal
