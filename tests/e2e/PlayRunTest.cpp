// Whole plays of the binary: the built-in player wins and walks on, an untouched level is lost,
// and a store install reports the level's start and success to the kit's services.
#include "RunFixture.h"

#include <regex>

namespace {

using namespace e2e;
using PlayRunTest = BinaryRun;

// The fixture gives a new, empty save folder, so the player begins at level 1 with both tutorials
// still open. The printed lines are checked first, then the state dumped at the end, so a wrong
// report and a wrong save show up as separate failures.
TEST_F(PlayRunTest, AutoplayWinsEachLevelAndPrintsALinePerLevelAndASummary) {
    // Five levels: the tutorial, normal piles, bosses from level 3 and siege towers from level 5.
    const RunResult r = Start("--headless --quiet --autoplay --levels 5 --seed 1 --dump-state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> levels = LinesStarting(r.out, "LEVEL ");
    ASSERT_EQ(levels.size(), 5u) << r.out;
    // The whole line has to match, so a lost level or one that used a revive fails here. "LEVEL 2
    // WON seconds=31.4 arrows=90/90 hp=40/45 revives=0" passes and captures 2, 90, 90 and 40.
    const std::regex line(R"(LEVEL (\d+) WON seconds=\d+\.\d arrows=(\d+)/(\d+) hp=(\d+)/45 revives=0)");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(levels[i], m, line)) << levels[i];
        // Ties the order of the lines to the level numbers: the line at index 0 must be level 1,
        // the one at index 4 level 5. A skipped or repeated level fails even when the count is
        // right.
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(i) + 1);
        EXPECT_EQ(m[2], m[3]) << "a won level has spent every arrow";
        EXPECT_GT(std::stoi(m[4]), 0);
    }
    EXPECT_EQ(LinesStarting(r.out, "AUTOPLAY "), (std::vector<std::string>{"AUTOPLAY won=5 lost=0 levels=5 revives=0"}));
    // The win window advanced the level: the run ends where the next play would start.
    const std::vector<nlohmann::json> states = States(r.out);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["level"], 6);
    // On the way: the tutorial's first purchase, then the next facility bought between levels.
    EXPECT_EQ(states[0]["guides"], nlohmann::json::object());
    // Index 1 is the second facility in the list.
    EXPECT_EQ(states[0]["facilities"][1]["state"], "Unlock");
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

// The tutorials are stored as finished before the start because an open one holds the field, and
// then no enemy would reach the wall. Without --autoplay or a script nothing taps, and a fallen
// castle still ends the program with exit code 0.
TEST_F(PlayRunTest, ALevelNobodyTouchesEndsWithTheCastleFallen) {
    FinishTutorials();
    const RunResult r = Start("--headless --quiet --level 3 --seconds 180 --seed 1 --dump-state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<nlohmann::json> states = States(r.out);
    ASSERT_EQ(states.size(), 1u) << r.out;
    const nlohmann::json& s = states[0];
    EXPECT_EQ(s["level"], 3);
    // The battle state does not change when the castle falls; the loss shows only in the health
    // fields below.
    EXPECT_EQ(s["battleState"], "Battle");
    EXPECT_EQ(s["hp"]["cur"], 0);
    EXPECT_EQ(s["hp"]["max"], 45);
    EXPECT_TRUE(s["hp"]["dead"].get<bool>());
    // The locks left equal the total the level began with, so the loss came with nothing shot. The
    // empty slots below show the same from the crates' side.
    EXPECT_EQ(s["totalLockCount"], s["lockCount"]) << "no arrow was spent";
    for (const auto& slot : s["slots"]) EXPECT_FALSE(slot["inUse"].get<bool>());
}

// The save folder is left empty on purpose: a first start is one with no stored tutorial step.
// Compare the test above, where finished tutorials let the enemies through.
TEST_F(PlayRunTest, AFirstStartHoldsTheFieldForTheTutorialUntilTheFirstTap) {
    const RunResult r = Start("--headless --quiet --seconds 60 --seed 1 --dump-state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<nlohmann::json> states = States(r.out);
    ASSERT_EQ(states.size(), 1u) << r.out;
    const nlohmann::json& s = states[0];
    EXPECT_EQ(s["guides"], nlohmann::json({{"NormalGuide", "Normal_TipClick"}, {"BuildGuide", "Build_ClickToBuild"}}));
    EXPECT_EQ(s["hp"]["cur"], s["hp"]["max"]) << "no enemy reached the wall in a minute";
    // Guards the check above: full health would mean little if the level had never put anything on
    // the field.
    EXPECT_GT(s["formations"].get<int>(), 0);
    EXPECT_EQ(s["totalLockCount"], s["lockCount"]);
}

// Both runs use the same save folder, and nothing clears it between them. The second run therefore
// sees only what the first one stored, which is what makes the tutorial's end lasting.
TEST_F(PlayRunTest, WinningTheFirstLevelEndsTheFirstTutorialForGood) {
    RunResult r = Start("--headless --quiet --autoplay --levels 1 --seed 1 --dump-state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(LinesStarting(r.out, "LEVEL 1 WON").size(), 1u) << r.out;
    // at(0) throws when no state was printed, so the test fails there instead of reading past the
    // end of the list.
    EXPECT_EQ(States(r.out).at(0)["guides"], nlohmann::json({{"BuildGuide", "Build_ClickToBuild"}}));
    // The next start goes straight on: the city's tutorial waits, the battle's does not come back.
    r = Start("--headless --quiet --frames 2 --dump-state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(States(r.out).at(0)["guides"], nlohmann::json({{"BuildGuide", "Build_ClickToBuild"}}));
}

TEST_F(PlayRunTest, AStoreInstallReportsTheLevelsStartAndSuccess) {
    struct Case {
        const char* installer;
        bool reported;
    } cases[] = {{"com.android.vending", true}, {"com.example.sideload", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installer);
        // Without this the second case would continue from the first one's save at level 2, and
        // its events file would still hold the first case's reports.
        fs::remove_all(dir / "data");
        const RunResult r =
            Start(std::string("--headless --quiet --autoplay --levels 1 --seed 1 --installer ") + c.installer);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(LinesStarting(r.out, "LEVEL 1 WON").size(), 1u) << r.out;
        std::vector<std::string> names;
        for (const std::string& l : Lines(ReadAll(dir / "data" / "events.jsonl"))) names.push_back(nlohmann::json::parse(l)["name"]);
        // Gives the position of the first event with that name, or -1 when there is none, so one
        // number answers both whether it was sent and in what order.
        auto at = [&](const std::string& name) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == name) return static_cast<long>(i);
            return -1L;
        };
        if (!c.reported) {
            EXPECT_EQ(at("Game_Started:1"), -1);
            EXPECT_EQ(at("Game_Success:1"), -1);
            continue;
        }
        // The start must be asserted before the comparisons: with a missing start at -1, a success
        // at index 0 would still count as later. A missing success is -1 itself and fails the
        // comparison.
        const long started = at("Game_Started:1"), success = at("Game_Success:1");
        ASSERT_GE(started, 0);
        EXPECT_GT(success, started);
        EXPECT_GT(at("level_Total_Count"), started) << "the attribution service hears of the finished level";
    }
}

}  // namespace
