// The kit's start-up order: settings, consent (with its one-minute fallback), the store check, then
// analytics and advertisements exactly once.
#include "KitFixture.h"

#include <map>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "publisher_kit/AdManager.h"
#include "publisher_kit/AdsHandler.h"
#include "publisher_kit/ConsentMgr.h"
#include "publisher_kit/QvSDKBundleBehaviour.h"
#include "publisher_kit/services/ConsentForm.h"

namespace kit_test {
namespace {

using Quorrel::AdManager;
using kit::QvSDKBundleBehaviour;

// Follows the kit from installation to running advertisements, and checks what starts them, what
// holds them back and that they start once. Tests prepare the consent file, settings or services
// first, then call Install() and step the engine; the log supplies the order and number of
// start-up steps. Two parameterised suites build on the same helpers, one for the installer name
// and one for kits that cannot start. The remaining tests cover the settings record and the
// on-screen labels.
class KitStartupTest : public KitFixture {
protected:
    // Stands in for an answer from an earlier run, so it has to be called before Install().
    void StoreConsent() {
        std::ofstream(dataDir / "consent.json") << R"({"status":"Obtained","choice":"consent"})";
    }
    int ConsentEvents() const { return consentEvents; }
    // Call it before Install(), or an event raised during installation goes uncounted.
    void CountConsentEvents() {
        kit::ConsentMgr::Instance().ConsentCallBackEvent.Add([this] { ++consentEvents; });
    }
    bool AdsStarted() const {
        // Existing() can give null while there is no manager, which counts here as not started.
        AdManager* m = AdManager::Existing();
        return m && m->IsInitialized();
    }
    int consentEvents = 0;
};

TEST_F(KitStartupTest, ConsentFromAnEarlierRunStartsTheServicesAtOnceAndOnlyOnce) {
    StoreConsent();
    CountConsentEvents();
    Install();
    EXPECT_EQ(ConsentEvents(), 1);
    EXPECT_TRUE(AdsStarted()) << "started from the stored status, before the store check";
    const auto& entries = log.Entries();
    // Gives the index of the first entry holding the text, or -1 if none does, so comparing two
    // indexes compares the order in which the steps were logged.
    auto at = [&](std::string_view text) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(at("Initializing GDPR"), at("Initializing Analytics"));
    EXPECT_LT(at("Initializing Analytics"), at("Initializing Ads"));
    EXPECT_LT(at("Initializing Ads"), at("CheckKey False"));

    // The consent update takes 0.3 s, so it completes well within this time; its second event must
    // not start advertisements again.
    RunFor(2.0);
    EXPECT_EQ(ConsentEvents(), 2) << "the update completes later and raises the event again";
    EXPECT_EQ(log.Count("Initializing Ads"), 1);
    EXPECT_EQ(log.Count("[AdsHandler]: Ads Initialized"), 1);
}

TEST_F(KitStartupTest, AFirstRunShowsTheConsentFormAndStartsWhenItIsAnswered) {
    svc::LocalServicesSettings s = QuietServices();
    s.consent.formRequired = true;
    // With the answer "none" the form stays open until the test chooses for it.
    s.consent.formAnswer = "none";
    UseServices(s);
    Install();
    ASSERT_TRUE(RunUntil([] { return svc::ConsentForm::Current() != nullptr; }, 2.0));
    EXPECT_FALSE(AdsStarted());
    // Declining counts as an answer too: it lets the services start and is stored like consent.
    svc::ConsentForm::Current()->Choose(svc::ConsentChoice::Decline);
    RunFor(STEP * 2);
    EXPECT_TRUE(AdsStarted());
    EXPECT_TRUE(std::filesystem::exists(dataDir / "consent.json")) << "the answer is kept for the next run";
}

TEST_F(KitStartupTest, AnOfflineConsentUpdateIsLoggedAndTheServicesStartAnyway) {
    svc::LocalServicesSettings s = QuietServices();
    s.consent.offline = true;
    UseServices(s);
    Install();
    // The two-second limit is far below the one-minute fallback, so a pass shows that the failed
    // update itself let the services start.
    ASSERT_TRUE(RunUntil([&] { return AdsStarted(); }, 2.0));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed to gather consent with error: "));
}

TEST_F(KitStartupTest, WithoutAnyConsentAnswerTheServicesStartAfterOneMinute) {
    svc::LocalServicesSettings s = QuietServices();
    s.consent.formRequired = true;
    s.consent.formAnswer = "none";
    UseServices(s);
    Install();
    // Longer frames keep the number of steps low. The two checks fall at about 59.5 s and 60.5 s,
    // on either side of the one-minute mark.
    RunFor(59.5, 0.1f);
    EXPECT_FALSE(AdsStarted());
    RunFor(1.0, 0.1f);
    EXPECT_TRUE(AdsStarted());
    // The form is still up; answering it now must not start anything twice.
    ASSERT_NE(svc::ConsentForm::Current(), nullptr);
    svc::ConsentForm::Current()->Choose(svc::ConsentChoice::Consent);
    RunFor(1.0);
    EXPECT_EQ(log.Count("Initializing Ads"), 1);
}

struct StoreCase {
    const char* name;
    // Must not be null, because the test joins it to a std::string; an empty text stands for an
    // installation with no known installer.
    const char* installer;
    bool devMode;
    bool storeInstall;
    // Kept apart from storeInstall because developer mode creates the analytics object for an
    // installer that is not the store, yet its events are still not sent.
    bool analyticsObject;
};

class StoreCheckTest : public KitStartupTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreCheckTest, OnlyStoreInstallationsReport) {
    const StoreCase& c = GetParam();
    kit::SDKBundleSettings settings;
    settings.enableDevMode = c.devMode;
    // Replaces the fixture's default settings, and must come before Install() so that start-up
    // sees the developer mode.
    kit::SDKBundle::SetSettings(settings);
    Install(c.installer);
    RunFor(1.0);
    EXPECT_EQ(QvSDKBundleBehaviour::IsCheckKey(), c.storeInstall);
    EXPECT_TRUE(log.Contains(std::string("Install Source_") + c.installer));
    EXPECT_TRUE(log.Contains(c.storeInstall ? "CheckKey True" : "CheckKey False"));
    EXPECT_EQ(engine->scene().Find("LocalAnalytics") != nullptr, c.analyticsObject);

    kit::SDKBundle::OnGameStarted("3");
    bool sent = false;
    // The list may hold other design events, so the test looks for this one by name instead of
    // comparing the whole list.
    for (const auto& e : Events().Of("analytics", "design")) sent |= e.name == "Game_Started:3";
    EXPECT_EQ(sent, c.storeInstall);
}

INSTANTIATE_TEST_SUITE_P(Installers, StoreCheckTest,
                         ::testing::Values(StoreCase{"Store", STORE_INSTALLER, false, true, true},
                                           StoreCase{"Sideloaded", "", false, false, false},
                                           StoreCase{"SideloadedDevMode", "com.example.files", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrokenKitCase {
    const char* name;
    const char* settingsFile;  // the record's text in a resources folder of its own; null: no file
    // True places the kit object under a parent and leaves the fixture's valid settings in force,
    // so that only the position can fail.
    bool nested;
    const char* error;
};

class BrokenKitTest : public KitStartupTest, public ::testing::WithParamInterface<BrokenKitCase> {};

TEST_P(BrokenKitTest, TheGamePlaysOnWithoutAdvertisements) {
    const BrokenKitCase& c = GetParam();
    // SetUp has already supplied valid settings. Moving the resource root and then reloading, in
    // this order, makes the kit read the case's own record, or find none.
    if (!c.nested) {
        std::filesystem::path root = dataDir / "resources";
        std::filesystem::create_directories(root / "SDKBundle");
        if (c.settingsFile) std::ofstream(root / "SDKBundle" / "Settings.json") << c.settingsFile;
        eng::Resources::SetRoot(root);
        kit::SDKBundle::ReloadSettings();
    }
    if (c.nested) {
        eng::GameObject* parent = engine->scene().CreateGameObject("Root");
        // Built by hand, since the fixture's Install() has no way to choose a parent.
        eng::GameObject* child = engine->scene().CreateGameObject("QvSDKBundle", &parent->transform());
        child->AddComponent<QvSDKBundleBehaviour>();
    } else {
        Install();
    }
    // Seventy seconds reach past the one-minute consent fallback, so a start that was merely
    // delayed would show up here.
    RunFor(70.0, 0.1f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.error));
    EXPECT_EQ(QvSDKBundleBehaviour::Instance(), nullptr);
    EXPECT_FALSE(AdsStarted());
    // The manager can still be asked without a running kit, and answers that nothing is ready.
    EXPECT_FALSE(AdManager::Instance().IsRewardADReady()) << "rewarded buttons show that no ad is ready";
}

constexpr const char* NO_SETTINGS = "Can't find QvSDKBundle Settings file.";

INSTANTIATE_TEST_SUITE_P(
    Failures, BrokenKitTest,
    ::testing::Values(BrokenKitCase{"MissingSettings", nullptr, false, NO_SETTINGS},
                      BrokenKitCase{"MalformedSettings", "{\"enableFPS\": tru", false, NO_SETTINGS},
                      BrokenKitCase{"SettingsNotARecord", "[1, 2]", false, NO_SETTINGS},
                      BrokenKitCase{"NotAtTheRoot", nullptr, true, "QvSDKBundle prefab HAS to be at the ROOT level!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitStartupTest, ASecondKitObjectRemovesItself) {
    Install();
    QvSDKBundleBehaviour* first = QvSDKBundleBehaviour::Instance();
    EXPECT_EQ(Install(), first->gameObject()) << "installing again keeps the running kit";
    // A later scene that carries its own kit object.
    eng::GameObject* second = engine->scene().CreateGameObject("QvSDKBundle");
    second->AddComponent<QvSDKBundleBehaviour>();
    // Lets the second object's removal take effect before the components are counted.
    Frame();
    EXPECT_EQ(QvSDKBundleBehaviour::Instance(), first);
    EXPECT_EQ(engine->scene().FindObjectsOfType<QvSDKBundleBehaviour>().size(), 1u);
    // One entry for two Install() calls and an added component shows that neither repeat began a
    // start-up of its own.
    EXPECT_EQ(log.Count("Initializing GDPR"), 1);
}

TEST(SettingsRecordTest, TheShippedRecordHasTheDefaultsAndNoCredentials) {
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    auto loaded = kit::SDKBundleSettings::Load();
    ASSERT_TRUE(loaded.has_value());
    kit::SDKBundleSettings defaults;
    // Comparing the JSON forms covers each field that ToJson() writes, so a default changed in
    // code but not in the shipped record, or the reverse, fails here.
    EXPECT_EQ(loaded->ToJson(), defaults.ToJson());
    for (const std::string* credential : {&loaded->maxSDKKey, &loaded->SingularAPIkey, &loaded->SingularSecretkey,
                                          &loaded->gameAnalyticsAndroidSecretKey, &loaded->clientToken})
        EXPECT_TRUE(credential->empty());
}

TEST(SettingsRecordTest, AFieldOfTheWrongTypeKeepsItsDefaultAndIsNamedWithoutItsValue) {
    eng::LogCapture log;
    // Two fields have the wrong type and one is right. The bad ones must not cost the good one:
    // the interval stays at 10 and enableFPS still becomes true.
    auto s = kit::SDKBundleSettings::FromJson(
        eng::Json::parse(R"({"interstitialIntervalTime":"soon","SingularSecretkey":42,"enableFPS":true})"));
    ASSERT_TRUE(s.has_value());
    EXPECT_FLOAT_EQ(s->interstitialIntervalTime, 10.f);
    EXPECT_TRUE(s->enableFPS);
    EXPECT_TRUE(log.Contains("SingularSecretkey"));
    // The field is a credential, so a log message may give its name but not what it held.
    EXPECT_FALSE(log.Contains("42"));
    // A whole record of the wrong kind, here an array, gives no settings at all instead of
    // defaults.
    EXPECT_FALSE(kit::SDKBundleSettings::FromJson(eng::Json::array()).has_value());
}

// The kit's labels as the GUI pass draws them into a (GL-less) renderer's screen list.
TEST_F(KitStartupTest, TheFpsAndDevLabelsAreDrawnWhenTheirSettingsAreOn) {
    eng::HeadlessPlatform platform;
    ASSERT_TRUE(platform.Init({}));
    eng::Renderer renderer;
    ASSERT_TRUE(renderer.Init(platform));
    // Only vertex counts are compared below, so glyph images are not needed.
    renderer.Fonts().SetRasterize(false);
    renderer.Fonts().LoadDefaultFaces();
    eng::UiSystem::Install(*engine, &renderer, true);
    StoreConsent();

    struct Case {
        const char* what;
        bool fps, dev;
    };
    std::map<std::string, std::size_t> drawn;
    for (const Case c : {Case{"none", false, false}, Case{"dev", false, true}, Case{"fps", true, false}}) {
        kit::SDKBundleSettings settings;
        settings.enableFPS = c.fps;
        settings.enableDevMode = c.dev;
        kit::SDKBundle::SetSettings(settings);
        eng::GameObject* root = Install();
        RunFor(0.6);  // one measuring interval
        renderer.BeginFrame(750, 1334, {0, 0, 0, 1});
        // The labels are drawn during an engine frame, so it has to run between BeginFrame and
        // EndFrame, and the vertices are counted before the pass ends.
        Frame();
        drawn[c.what] = renderer.Ui().Vertices().size();
        renderer.EndFrame();
        EXPECT_EQ(QvSDKBundleBehaviour::Instance()->fpsText.empty(), !c.fps) << c.what;
        // The running kit has to go before the next case, because Install() would otherwise return
        // it and the new settings would not get a start-up of their own. The frame carries out the
        // destruction before the static state is reset.
        eng::Destroy(root);
        Frame();
        kit::ResetPublisherKit();
    }
    EXPECT_EQ(drawn["none"], 0u);
    EXPECT_GT(drawn["dev"], 0u) << "\"Dev Test\"";
    EXPECT_GT(drawn["fps"], drawn["dev"]) << "the frame-rate text beside it";
    renderer.Shutdown();
}

TEST(FpsLabelTest, TwoDecimalsHalvesToEvenWithoutALeadingZero) {
    EXPECT_EQ(kit::FormatFpsText(60.f, 16.67f), "FPS: 60.00 (16.67 ms)");
    EXPECT_EQ(kit::FormatFpsText(0.5f, 2000.f), "FPS: .50 (2000.00 ms)");
    // 0.125 is exact in binary and lies halfway between 0.12 and 0.13; the even last digit wins,
    // which gives 0.12.
    EXPECT_FLOAT_EQ(kit::RoundHalfEven2(0.125f), 0.12f);
}

}  // namespace
}  // namespace kit_test
