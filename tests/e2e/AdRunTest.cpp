// Rewarded placements in runs of the binary: with no ad loaded the tip says so and nothing changes;
// with the shipped fill the same taps pay once the ad has played out, and under the ad's panel the
// field stands still and a tap on a crate takes nothing.
#include "RunFixture.h"

namespace {

using namespace e2e;
using nlohmann::json;

class AdRunTest : public BinaryRun {
protected:
    // A copy of the shipped resources whose local ad network never fills.
    std::string NoFillResources() {
        const fs::path res = dir / "res";
        fs::copy(QK_RESOURCES_DIR, res, fs::copy_options::recursive);
        const fs::path settings = res / "SDKBundle" / "LocalServices.json";
        json s = json::parse(ReadAll(settings));
        s["adNetwork"]["fillRate"] = 0.0;
        std::ofstream(settings) << s.dump(2);
        return " --resources '" + res.string() + "'";
    }
};

TEST_F(AdRunTest, WithNoAdLoadedTheTipSaysSoAndNothingChanges) {
    struct Case {
        const char* placement;
        const char* tap;
    } cases[] = {
        {"slot unlock", "tap btnUnlock"},  // the sign on the waiting slot
        {"skill refill", "tap-ui BattleWindow Root/Skill/ClearOnce/btnUse"},
    };
    for (const bool fills : {false, true}) {
        fs::remove_all(dir / "res");
        const std::string resources = fills ? "" : NoFillResources();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.placement) + (fills ? ", an ad loaded" : ", no ad loaded"));
            fs::remove_all(dir / "data");
            fs::create_directories(dir / "data");
            FinishTutorials();
            {
                // ClearOnce unlocked with no uses left, so a tap asks for the ad.
                eng::SqlitePrefStore store(dir / "data");
                store.SetInt("Skill_1_IS_UNLOCK", 1);
                store.SetInt("Skill_1_LEFT_COUNT", 0);
            }
            const RunResult r =
                Start("--headless --quiet --seed 1" + resources + " --script " +
                      Script("s.qks", "wait 0.5\ntap-ui MainWindow Root/Bottom/btnStart\nwait 3\ndump\n" + std::string(c.tap) +
                                          "\nwait 0.5\ndump\nwait 8\ndump\n"));
            ASSERT_EQ(r.exitCode, 0) << r.err;
            const std::vector<json> states = States(r.out);
            ASSERT_EQ(states.size(), 3u);
            const json &before = states[0], &tapped = states[1], &later = states[2];
            if (!fills) {
                EXPECT_EQ(tapped.value("tip", ""), "No Ad Ready!");
                EXPECT_EQ(later["slots"], before["slots"]);
                EXPECT_EQ(later["skills"], before["skills"]);
                continue;
            }
            EXPECT_FALSE(tapped.contains("tip")) << tapped.dump();
            EXPECT_NE(std::make_pair(later["slots"], later["skills"]), std::make_pair(before["slots"], before["skills"]))
                << "a watched ad pays";
        }
    }
}

TEST_F(AdRunTest, UnderTheAdsPanelTheFieldStandsStillAndACrateTapTakesNothing) {
    FinishTutorials();
    // A crate the first state lists as free, tapped once the slot's ad is on screen; then the ad ends.
    const std::string start = "wait 0.5\ntap-ui MainWindow Root/Bottom/btnStart\nwait 3\n";
    const RunResult first = Start("--headless --quiet --seed 1 --script " + Script("a.qks", start + "dump\n"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<json> at = States(first.out);
    ASSERT_EQ(at.size(), 1u);
    ASSERT_FALSE(at[0]["pile"]["freeAt"].empty());
    const std::string tap = "tap " + std::to_string(at[0]["pile"]["freeAt"][0][0].get<int>()) + " " +
                            std::to_string(at[0]["pile"]["freeAt"][0][1].get<int>()) + "\n";
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    FinishTutorials();
    const RunResult r = Start("--headless --quiet --seed 1 --script " +
                              Script("b.qks", start + "tap btnUnlock\nframes 30\ndump\n" + tap + "frames 60\ndump\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> states = States(r.out);
    ASSERT_EQ(states.size(), 2u);
    const json &shown = states[0], &tapped = states[1];
    const json panel = json::array({"BattleWindow", "AdWindow"});
    EXPECT_EQ(shown["openWindows"], panel);
    EXPECT_EQ(tapped["openWindows"], panel);
    EXPECT_EQ(tapped["time"], shown["time"]) << "game time ran under the ad";
    EXPECT_EQ(tapped["enemies"], shown["enemies"]);
    EXPECT_EQ(tapped["slots"], shown["slots"]) << "the tap went through the panel";
    EXPECT_EQ(tapped["pile"]["boxes"], shown["pile"]["boxes"]);
}

}  // namespace
