// Reports that only store installations send, through the kit as the program starts it.
#include "KitFixture.h"

#include <algorithm>

#include "publisher_kit/AdManager.h"

#include <fstream>

namespace kit_test {
namespace {

using kit::SDKBundle;

// Checks the reports of a kit installed from the store, where sending is switched on. SetUp
// installs it, lets one second pass for start-up and then clears the recorded events, so a test
// sees just what it causes. The tests call the public reporting functions or show an ad, then read
// the event log by service and kind. The last one builds a second kit to search its output for
// credentials.
class StoreInstallAnalyticsTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        Install(STORE_INSTALLER);
        RunFor(1.0);
        Events().ClearRecent();
    }
    std::vector<std::string> Design() { return Events().Names("analytics", "design"); }
};

TEST_F(StoreInstallAnalyticsTest, LevelProgressionSendsProgressionAndDesignEvents) {
    SDKBundle::OnGameStarted("4");
    SDKBundle::GameFailed("4", "boss");
    SDKBundle::GameSuccess("4");
    EXPECT_EQ(Design(), (std::vector<std::string>{"Game_Started:4", "Game_Failed:4:boss", "Game_Success:4"}));
    auto progression = Events().Of("analytics", "progression");
    // A hard stop, because the lines below index three entries.
    ASSERT_EQ(progression.size(), 3u);
    EXPECT_EQ(progression[0].fields["status"], "Start");
    EXPECT_EQ(progression[1].fields["status"], "Fail");
    EXPECT_EQ(progression[2].fields["status"], "Complete");
}

TEST_F(StoreInstallAnalyticsTest, KeyedEventsSendOnePerEntryAndAnEmptyMapSendsNothing) {
    svc::EventFields fields{{"gold", 10}, {"diamond", 2}};
    SDKBundle::TrackCustomEvent("reward", &fields);
    // Key and value both become part of the event name, in the order of the entries.
    EXPECT_EQ(Design(), (std::vector<std::string>{"reward:gold:10", "reward:diamond:2"}));
    EXPECT_TRUE(log.Contains("Sending event reward:diamond:2 to LocalAnalytics"));

    svc::EventFields empty;
    SDKBundle::TrackCustomEvent("bare", &empty);
    // Still the two events from the first call: an empty map is logged but adds no design event.
    EXPECT_EQ(Design().size(), 2u);
    EXPECT_TRUE(log.Contains("Sending event bare to LocalAnalytics"));
}

TEST_F(StoreInstallAnalyticsTest, ARewardedShowIsReportedUnderItsPlacement) {
    auto* ads = &Quorrel::AdManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardADReady(); }, 5.0));
    ads->ShowRewardAD("DoubleReward", [] {});
    // The rewarded ad runs for 2 s and then closes by itself, so ten seconds is ample.
    ASSERT_TRUE(RunUntil([&] { return !ads->IsPlayingAD(); }, 10.0));
    auto design = Design();
    // The placement DoubleReward appears inside the last part of the name; the total below is sent
    // without it.
    EXPECT_NE(std::find(design.begin(), design.end(),
                        "ad_aa_Total_Event:ad_aa_Reward_Showed:ad_DoubleReward_Reward_Showed"),
              design.end());
    EXPECT_NE(std::find(design.begin(), design.end(), "ad_aa_Total_Event:ad_Total_Reward_Showed"), design.end());
    auto attribution = Events().Names("attribution");
    // The list is compared whole, so the first reward must send the total and the count of one,
    // and nothing else.
    EXPECT_EQ(attribution, (std::vector<std::string>{"ad_Total_Reward_Showed", "ad_Reward_Count_1"}));
    auto adEvents = Events().Of("analytics", "ad");
    ASSERT_EQ(adEvents.size(), 1u);
    EXPECT_EQ(adEvents[0].name, "ad_Total_Reward_Showed");
    EXPECT_EQ(adEvents[0].fields["network"], "LocalAds");
}

TEST_F(StoreInstallAnalyticsTest, NoCredentialReachesTheLogOrTheEventFile) {
    // A deployment's record with every credential filled in.
    kit::ResetPublisherKit();
    // SetUp has already installed a kit with default settings, so this test starts over with a new
    // engine to have its own record read at start-up.
    engine = std::make_unique<eng::Engine>();
    kit::SDKBundleSettings s;
    // These made-up values share one prefix, so a single search finds any of them.
    s.gameAnalyticsAndroidGameKey = "secret-game-key-1";
    s.gameAnalyticsAndroidSecretKey = "secret-game-key-2";
    s.SingularAPIkey = "secret-attribution-key";
    s.SingularSecretkey = "secret-attribution-secret";
    s.clientToken = "secret-client-token";
    s.maxSDKKey = "secret-mediation-key";
    SDKBundle::SetSettings(s);
    svc::KitServices::SetDataDir(dataDir);
    // Comes after the settings and the data folder, both of which have to be in place when the kit
    // starts.
    Install(STORE_INSTALLER);
    RunFor(2.0);
    SDKBundle::GameSuccess("1");
    std::ifstream in(dataDir / "events.jsonl");
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this check, a file that was never written would pass the search below.
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(file.find("secret-"), std::string::npos);
    // The log is searched entry by entry, so a failure shows the text that gave a credential away.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("secret-"), std::string::npos) << e.text;
}

}  // namespace
}  // namespace kit_test
