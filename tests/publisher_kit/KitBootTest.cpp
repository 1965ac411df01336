// The kit as the program boots it: shipped settings and local-service records, a headless
// application loop, a first run with its consent form.
#include "KitFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "publisher_kit/AdManager.h"
#include "publisher_kit/QvSDKBundleBehaviour.h"

namespace kit_test {
namespace {

TEST_F(KitFixture, AHeadlessFirstRunWithTheShippedRecordsLoadsAdvertisements) {
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    kit::SDKBundle::ReloadSettings();
    kit::KitOptions options;
    options.headless = true;  // data folder: LocalSave's, as the program sets it
    kit::InstallPublisherKit(engine->scene(), options);

    eng::AppConfig config;
    config.fixedStep = true;
    config.maxSeconds = 5.0;
    eng::Application app(*engine, config);
    app.Run();

    auto* ads = Quorrel::AdManager::Existing();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_TRUE(ads->IsRewardADReady());
    EXPECT_TRUE(ads->IsInterstitialADReady());
    EXPECT_FALSE(ads->IsInterstitialCanShow()) << "first start: three minutes without interstitials";
    EXPECT_FALSE(kit::QvSDKBundleBehaviour::IsCheckKey()) << "the shipped local services are not a store install";
    EXPECT_TRUE(std::filesystem::exists(dataDir / "consent.json"));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace kit_test
