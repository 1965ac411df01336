// The fan-out of reports to the analytics, attribution and social-network services, and the event
// log the local services keep.
#include "KitFixture.h"

#include <fstream>

#include "publisher_kit/AnalyticsManager.h"
#include "publisher_kit/FBMgr.h"
#include "publisher_kit/services/LocalSocialService.h"

namespace kit_test {
namespace {

using kit::SDKBundle;
using Values = std::vector<svc::EventValue>;

// Sends reports through the bundle's static calls and reads back what the local services recorded,
// from their event list and from the events file. SetUp starts analytics and attribution but not
// the social service, which its tests start through FBMgr and then wait for. That difference
// matters: social events sent too early are queued and delivered later, while the other two
// services record nothing until they are started.
class AnalyticsTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        svc::KitServices::Analytics().Initialize("", "");
        svc::KitServices::Attribution().Initialize("", "");
    }
    std::vector<std::string> Design() { return Events().Names("analytics", "design"); }
};

struct DesignCase {
    const char* name;
    Values values;
    const char* sent;
};

class DesignEventTest : public AnalyticsTest, public ::testing::WithParamInterface<DesignCase> {};

TEST_P(DesignEventTest, ValuesAreJoinedWithColonsSkippingNone) {
    const DesignCase& c = GetParam();
    SDKBundle::TrackCustomEvent("evt", c.values);
    EXPECT_EQ(Design(), std::vector<std::string>{c.sent});
    EXPECT_TRUE(log.Contains(std::string("QuorrelAnalytics: Sending event ") + c.sent + " to LocalAnalytics"));
}

// A null value is left out together with its colon, so {"a", nullptr, 3} gives evt:a:3 and not
// evt:a::3. Flags are written with a capital letter, as in evt:2.5:True.
INSTANTIATE_TEST_SUITE_P(
    Values, DesignEventTest,
    ::testing::Values(DesignCase{"TextNoneNumber", Values{"a", nullptr, 3}, "evt:a:3"},
                      DesignCase{"NoValues", Values{}, "evt"},
                      DesignCase{"FloatAndFlag", Values{2.5f, true}, "evt:2.5:True"},
                      DesignCase{"FiveValues", Values{1, 2, 3, 4, 5}, "evt:1:2:3:4:5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, MoreThanFourValuesAreReportedAsAnErrorButStillSent) {
    // The double space belongs to the message and has to match exactly.
    const char* error = "Event Error: More than  4 events count, please use other methods!";
    // Four values is the highest count that passes without the error.
    SDKBundle::TrackCustomEvent("four", Values{1, 2, 3, 4});
    EXPECT_FALSE(log.Contains(error));
    SDKBundle::TrackCustomEvent("five", Values{1, 2, 3, 4, 5});
    EXPECT_EQ(log.Count(error), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, error));
    EXPECT_EQ(Design(), (std::vector<std::string>{"four:1:2:3:4", "five:1:2:3:4:5"}));
}

TEST_F(AnalyticsTest, ProgressionAndKeyedEventsWaitForAStoreInstallation) {
    SDKBundle::GameSuccess("7");
    svc::EventFields fields{{"k", 1}};
    SDKBundle::TrackCustomEvent("keyed", &fields);
    EXPECT_TRUE(Design().empty());
    EXPECT_TRUE(Events().Of("analytics", "progression").empty());

    // Goes to attribution without waiting for a store installation, unlike the two reports above.
    SDKBundle::LevelTotalEvent();
    EXPECT_EQ(Events().Names("attribution"), std::vector<std::string>{"level_Total_Count"});
}

TEST_F(AnalyticsTest, SocialEventsBeforeTheServiceIsReadyAreSentPlainFirst) {
    auto& fb = kit::Analytics::FBMgr::Instance();
    fb.Init();
    // The four events alternate between plain ones and ones that carry data. Each kind has its own
    // queue, so two end up in storedEvent and two in storedComplexEvent; the purchase enters
    // neither.
    SDKBundle::TrackFaceBookCustomEvent("plain1", svc::EventFields{});
    SDKBundle::TrackFaceBookCustomEvent("complex1", "level", 3);
    SDKBundle::TrackFaceBookCustomEvent("plain2", "", svc::EventValue());
    SDKBundle::TrackFaceBookCustomEvent("complex2", svc::EventFields{{"a", "b"}});
    SDKBundle::TrackFaceBookFakePurchaseEvent(0.99f, "USD", {});
    EXPECT_TRUE(Events().Of("social").empty());
    EXPECT_EQ(fb.storedEvent.size(), 2u);
    EXPECT_EQ(fb.storedComplexEvent.size(), 2u);

    RunFor(services.socialInitSeconds + 0.1);
    // The plain queue is emptied first, so plain2 overtakes complex1 although it was sent after
    // it. Order is kept only within a kind.
    EXPECT_EQ(Events().Names("social", "app_event"),
              (std::vector<std::string>{"plain1", "plain2", "complex1", "complex2"}));
    EXPECT_TRUE(Events().Of("social", "purchase").empty()) << "purchases before the service is ready are dropped";
    EXPECT_TRUE(fb.storedEvent.empty());
    EXPECT_TRUE(fb.storedComplexEvent.empty());
    EXPECT_FALSE(svc::KitServices::LocalSocial()->AutoLogEnabled());

    // The same purchase as before is now recorded, so it was the timing that dropped the first one
    // and not its arguments.
    SDKBundle::TrackFaceBookFakePurchaseEvent(0.99f, "USD", {});
    SDKBundle::TrackFaceBookCustomEvent("after", svc::EventFields{});
    EXPECT_EQ(Events().Of("social", "purchase").size(), 1u);
    EXPECT_EQ(Events().Names("social", "app_event").back(), "after");
}

TEST_F(AnalyticsTest, TheSocialServiceCoveringTheGamePausesIt) {
    kit::Analytics::FBMgr::Instance().Init();
    RunFor(services.socialInitSeconds + 0.1);
    // The game is paused through the time scale, which changes within the call: no frame has to
    // run before either check.
    svc::KitServices::LocalSocial()->SetGameShown(false);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    svc::KitServices::LocalSocial()->SetGameShown(true);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(AnalyticsTest, EveryEventIsOneJsonLineInTheDataFolder) {
    SDKBundle::TrackCustomEvent("minutes_thousand", Values{12});
    svc::EventFields props{{"level", 4}, {"mode", "hard"}};
    SDKBundle::TrackSingularCustomEvent("level_done", &props);
    // Leaves no line in the file, which is why two lines are expected below after three reports.
    SDKBundle::TrackFirebaseCustomEvent("dropped", "p", 1);

    std::ifstream in(dataDir / "events.jsonl");
    std::vector<eng::Json> lines;
    // Each line is parsed on its own, so an event that spread over several lines would not pass.
    for (std::string line; std::getline(in, line);) lines.push_back(eng::Json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_EQ(lines[0]["kind"], "design");
    EXPECT_EQ(lines[0]["name"], "minutes_thousand:12");
    EXPECT_EQ(lines[1]["service"], "attribution");
    // Compared as parsed JSON, so spacing does not matter, but the level has to stay a number and
    // not become text.
    EXPECT_EQ(lines[1]["fields"], eng::Json::parse(R"({"level":4,"mode":"hard"})"));
    EXPECT_TRUE(lines[1]["time"].is_number());
}

TEST_F(AnalyticsTest, NothingReachesAServiceThatWasNeverStarted) {
    // Replaces the services that SetUp started, so neither analytics nor attribution is running
    // for the two reports below.
    svc::KitServices::UseLocal(services);  // fresh, unstarted services
    SDKBundle::TrackCustomEvent("early", Values{});
    SDKBundle::TrackSingularCustomEvent("early");
    EXPECT_TRUE(Events().Recent().empty());
}

}  // namespace
}  // namespace kit_test
