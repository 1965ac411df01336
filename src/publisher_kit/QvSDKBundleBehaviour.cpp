/*
 * Runs the kit's start-up as a chain of callbacks on one root object that is kept across scene
 * loads. Awake loads the settings, claims the shared instance and asks for consent; the consent
 * answer leads to the tracking request where the platform has one, and InitSDK then starts
 * analytics and ads. Update forces that last step if the wait reaches waitCallBackTime. The
 * started flag keeps a failed or duplicate object idle in Update.
 */
#include "publisher_kit/QvSDKBundleBehaviour.h"

#include <fmt/format.h>

#include <cfenv>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Gui.h"
#include "publisher_kit/AdManager.h"
#include "publisher_kit/AnalyticsManager.h"
#include "publisher_kit/ConsentMgr.h"
#include "publisher_kit/QvCoDelegator.h"
#include "publisher_kit/QvSDKTime.h"
#include "publisher_kit/SDKBundle.h"
#include "publisher_kit/Tracking.h"
#include "publisher_kit/services/KitServices.h"
#include "publisher_kit/services/LocalPlugins.h"

namespace Quorrel::Bundles::Internal {

using Analytics::AnalyticsManager;

// Scales by 100 in double, rounds to a whole number and scales back: 0.125 becomes 12.5, then 12,
// giving 0.12, while 0.375 becomes 37.5, then 38, giving 0.38. The caller's rounding mode is put
// back before returning.
float RoundHalfEven2(float value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even unless someone changed it.
    int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    float rounded = static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
    std::fesetround(previous);
    return rounded;
}

std::string FormatFpsText(float fps, float frameMs) {
    auto twoDecimals = [](float v) {
        std::string s = fmt::format("{:.2f}", v);
        // Matches at position 0 only, so 0.50 becomes .50 while 10.25 keeps its zero; the next
        // branch turns -0.50 into -.50.
        if (s.rfind("0.", 0) == 0) s.erase(0, 1);
        else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
        return s;
    };
    return "FPS: " + twoDecimals(fps) + " (" + twoDecimals(frameMs) + " ms)";
}

namespace {
// The label as the engine's GUI pass draws it: top-left text in the style's size and colour.
void DrawGuiLabel(const QvSDKBundleBehaviour::LabelRect& r, std::string_view text,
                  const QvSDKBundleBehaviour::LabelStyle& style) {
    eng::GuiStyle gui;
    gui.fontSize = static_cast<float>(style.fontSize);
    gui.textColor = style.color;
    gui.alignment = eng::TextAnchor::UpperLeft;
    eng::GUI::Label(eng::Rect{r.x, r.y, r.width, r.height}, text, gui);
}
}  // namespace

QvSDKBundleBehaviour* QvSDKBundleBehaviour::Instance() { return instance.Get(); }

void QvSDKBundleBehaviour::ResetStatics() {
    instance.Reset();
    isCheckKey = false;
}

// Accepts the level as a number from 0 to 2 or as its exact upper-case name. Any other value, such
// as 3 or "Debug", leaves logLevel as it was. The level takes effect when Awake hands it to QvLog.
void QvSDKBundleBehaviour::Deserialize(const eng::Json& fields, eng::PrefabContext&) {
    auto it = fields.find("QvLogLevel");
    if (it == fields.end()) return;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        if (v >= 0 && v <= 2) logLevel = static_cast<QvLogLevel>(v);
    } else if (it->is_string()) {
        std::string name = it->get<std::string>();
        if (name == "ERROR") logLevel = QvLogLevel::ERROR;
        if (name == "WARNING") logLevel = QvLogLevel::WARNING;
        if (name == "DEBUG") logLevel = QvLogLevel::DEBUG;
    }
}

void QvSDKBundleBehaviour::Awake() {
    // Both failures stop the kit only: the engine logs the exception and the game plays on without
    // advertisements or reports.
    if (transform().parent() != nullptr) throw std::runtime_error("QvSDKBundle prefab HAS to be at the ROOT level!");
    Settings = SDKBundle::SDKSettings();
    if (!Settings) throw std::runtime_error("Can't find QvSDKBundle Settings file.");
    if (QvSDKBundleBehaviour* existing = instance.Get(); existing && existing != this) {
        // A second kit removes itself before it subscribes to anything or sets started, so the
        // first one keeps the instance and its callbacks.
        eng::Destroy(gameObject());
        return;
    }
    instance = this;
    started = true;
    gameObject()->AddComponent<QvCoDelegator>();
    gameObject()->AddComponent<QvSDKTime>();
    eng::DontDestroyOnLoad(gameObject());
    labelStyle = LabelStyle{};

    QvLog::Log(TAG, "Initializing GDPR");
    isWaitCallBack = true;
    eng::Ref<QvSDKBundleBehaviour> self = this;
    // Subscribed before Init so that an answer raised during Init is not missed. The callback
    // holds a Ref and tests it, so an event that comes after the kit is gone does nothing.
    consentHandler = ConsentMgr::Instance().ConsentCallBackEvent.Add([self] {
        if (auto* kit = self.Get()) kit->OnConsetnCallBack();
    });
    ConsentMgr::Instance().Init();

    QvLog::Initialize(logLevel);
    // Must come before the next line, which reads isCheckKey to decide whether GameAnalytics is
    // created; dev mode creates it whatever the install source.
    CheckKey();
    if (isCheckKey || Settings->enableDevMode) AnalyticsManager::InstantiateGameAnalytics();
}

void QvSDKBundleBehaviour::CheckKey() {
    kitsvc::NativeResult result =
        kitsvc::KitServices::Native().CallStatic(kitsvc::INSTALL_SOURCE_CLASS, "GetPackageInstallerName");
    // A failed native call counts as not installed from the store, and start-up carries on.
    if (!result.ok) {
        QvLog::LogE(TAG, result.error);
        isCheckKey = false;
        return;
    }
    QvLog::Log(TAG, "Install Source_" + result.value);
    // This is the Google Play store's package name; an empty or different installer name gives
    // false.
    isCheckKey = result.value.find("com.android.vending") != std::string::npos;
    QvLog::Log(TAG, std::string("CheckKey ") + (isCheckKey ? "True" : "False"));
}

void QvSDKBundleBehaviour::OnConsetnCallBack() {
    // Restarts the timeout for the tracking step: isWaitCallBack stays set until InitSDK, so the
    // tracking answer gets a full waitCallBackTime of its own.
    curWaitCallBackTime = 0.f;
    // Consent can be reported more than once; the zero test keeps the tracking callback from being
    // added twice.
    if (trackHandler == 0) {
        eng::Ref<QvSDKBundleBehaviour> self = this;
        trackHandler = Tracking::callBackEvent.Add([self] {
            if (auto* kit = self.Get()) kit->OnTrackCallBack();
        });
    }
    if constexpr (Tracking::CanAskTracking())
        Tracking::TryRequestTracking();  // the answer arrives through OnTrackCallBack
    else
        InitSDK();
}

void QvSDKBundleBehaviour::OnTrackCallBack() {
    AnalyticsManager::InitFBAdvertiserTracking(true);
    InitSDK();
}

void QvSDKBundleBehaviour::InitSDK() {
    // Tests whether the optional holds a value, not what the value is. Consent, tracking and the
    // timeout can each lead here, and setting it before the work starts makes later or nested
    // calls return at once.
    if (_isInitialized) return;
    _isInitialized = true;
    isWaitCallBack = false;
    // InitSDK is public and may run before Awake has set Settings, hence the fallback to a default
    // record.
    AnalyticsManager::Initialize(Settings ? *Settings : SDKBundleSettings{}, ConsentMgr::Instance().CanRequestAds());
    QvLog::Log(TAG, "Initializing Analytics");
    if (eng::Scene::Current()) Quorrel::AdManager::Instance().Init();
    QvLog::Log(TAG, "Initializing Ads");
}

void QvSDKBundleBehaviour::Update() {
    if (!started) return;
    if (isWaitCallBack) {
        curWaitCallBackTime += eng::Time::deltaTime();
        if (curWaitCallBackTime >= waitCallBackTime) {
            // Consent never answered: start anyway.
            isWaitCallBack = false;
            curWaitCallBackTime = 0.f;
            InitSDK();
        }
    }
    if (Settings && Settings->enableFPS) UpdateFps();
}

void QvSDKBundleBehaviour::UpdateFps() {
    ++intervalFrameCount;
    elapsedIntervalTime += eng::Time::unscaledDeltaTime();
    if (elapsedIntervalTime < updateInterval) return;
    // Averages over the whole interval instead of one frame: 30 frames in 0.5 s give 60 fps and
    // 500 / 30 = 16.67 ms. The count was raised above, so neither division by it can meet zero.
    fps = RoundHalfEven2(static_cast<float>(intervalFrameCount) / elapsedIntervalTime);
    frameMS = RoundHalfEven2(elapsedIntervalTime * 1000.f / static_cast<float>(intervalFrameCount));
    fpsText = FormatFpsText(fps, frameMS);
    intervalFrameCount = 0;
    elapsedIntervalTime = 0.f;
}

void QvSDKBundleBehaviour::OnGUI() {
    if (!Settings || !(Settings->enableFPS || Settings->enableDevMode) ) return;
    DrawGuiLabel(LabelRect{40.f, 0.f, 200.f, 100.f}, fpsText, labelStyle);
    DrawGuiLabel(LabelRect{40.f, 60.f, 200.f, 100.f}, "Dev Test", labelStyle);
}

void QvSDKBundleBehaviour::OnApplicationFocus(bool focused) {
    if (!focused) {
        lostFocus = true;
        return;
    }
    // Reports a resume only after a real loss of focus, so the focus event at launch is not
    // counted as one.
    if (!lostFocus || !started) return;
    lostFocus = false;
    AnalyticsManager::OnApplicationResume();
}

void QvSDKBundleBehaviour::OnDestroy() {
    // Zero means never subscribed, as on a duplicate kit, so only this object's own handlers are
    // removed.
    if (consentHandler) ConsentMgr::Instance().ConsentCallBackEvent.Remove(consentHandler);
    if (trackHandler) Tracking::callBackEvent.Remove(trackHandler);
    consentHandler = trackHandler = 0;
}

}  // namespace Quorrel::Bundles::Internal
