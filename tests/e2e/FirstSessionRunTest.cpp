// A first session in the real binary can always go on: the back key where a level offers no way
// out, a game closed at any moment of either tutorial, a win closed on its window.
#include "RunFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace e2e {
namespace {

using nlohmann::json;

// Plays the opening levels in the real binary and reads its JSON state dumps to see that the
// player is never stuck. Tests that need an exact moment first make a reference run, find the
// moment in its dumps, then repeat the run from the same save and seed and press back or stop
// there. The data folder carries progress from one start to the next, so it is wiped before a
// repeat and kept when the next start of the same player is under test.
bool IsOpen(const json& s, const std::string& window) {
    const auto& open = s["openWindows"];
    return std::find(open.begin(), open.end(), window) != open.end();
}
// An absent guide gives an empty text, which matches no step name. The contains check is needed
// because reading a missing key of a const json is undefined.
std::string Step(const json& s, const char* guide) { return s["guides"].contains(guide) ? s["guides"][guide].get<std::string>() : ""; }

// A dump every few frames for `seconds`.
std::string Trace(double seconds) {
    std::string out;
    // At one dump per 0.05 s, a trace of 50 s holds about 1,000 states, and a moment is located to
    // within roughly one such step.
    for (double t = 0; t < seconds; t += 0.05) out += "wait 0.05\ndump\n";
    return out;
}

class FirstSessionRun : public BinaryRun {
protected:
    // Starts with no stored progress, so both tutorials are still ahead. Use Start or Autoplay for
    // a later start that has to see the earlier save.
    RunResult Fresh(const std::string& args) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        return Start(args);
    }
    // The built-in player's lines and final state of a run on the same data folder.
    struct Played {
        std::vector<std::string> levels;
        std::string summary;
        json state;
    };
    // Leaves the data folder as it is. The exit code is checked with EXPECT because gtest's ASSERT
    // macros need a void function, so callers must check that levels is not empty before indexing
    // it.
    Played Autoplay(const std::string& args) {
        const RunResult r = Start("--headless --quiet --autoplay --dump-state " + args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        Played p;
        p.levels = LinesStarting(r.out, "LEVEL ");
        const auto summary = LinesStarting(r.out, "AUTOPLAY ");
        if (!summary.empty()) p.summary = summary.back();
        const auto states = States(r.out);
        if (!states.empty()) p.state = states.back();
        return p;
    }
};

TEST_F(FirstSessionRun, TheBackKeyLeavesTheFirstLevelsTutorialAlone) {
    // The script taps no start button: on a fresh save the battle has to be open by itself after 4
    // seconds, when back is pressed.
    const RunResult r = Fresh("--headless --quiet --seed 1 --script " +
                              Script("back.txt", "wait 4\nback\nframes 2\ndump\nwait 6\ndump\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> s = States(r.out);
    ASSERT_EQ(s.size(), 2u) << r.out;
    EXPECT_FALSE(IsOpen(s[0], "QuitWindow")) << s[0]["openWindows"];
    EXPECT_TRUE(IsOpen(s[0], "BattleWindow"));
    EXPECT_EQ(Step(s[1], "NormalGuide"), "Normal_TipClick") << "the tutorial goes on to its hand";
}

TEST_F(FirstSessionRun, TheBackKeyDuringTheCountToTheWinWindowDoesNothing) {
    // Each run in this test starts from this same save, level 2 with the tutorials finished;
    // otherwise the time measured in the reference run would not fit the others.
    auto prepare = [this] {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        FinishTutorials();
        eng::SqlitePrefStore(dir / "data").SetInt("CUR_LEVEL", 2);
    };
    prepare();
    const RunResult ref = Start("--headless --quiet --seed 1 --autoplay --levels 1 --script " + Script("ref.txt", Trace(200)));
    ASSERT_EQ(ref.exitCode, 0) << ref.err;
    double lastArrow = -1;
    for (const json& s : States(ref.out))
        if (IsOpen(s, "BattleWindow") && s["totalLockCount"] == 0) {
            // The first state with the battle open and no locks left marks the win. If it reads
            // 60.00, the next script presses back at 61.00 and the early one at 59.80.
            lastArrow = s["time"].get<double>();
            break;
        }
    ASSERT_GT(lastArrow, 0) << "the level was never won";

    prepare();
    // A second level to play keeps the run going past the win window.
    const RunResult r = Start("--headless --quiet --seed 1 --autoplay --levels 2 --script " +
                              Script("back.txt", fmt::format("wait {:.2f}\nback\nframes 2\ndump\nwait 2.3\ndump\n", lastArrow + 1.0)));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> s = States(r.out);
    ASSERT_EQ(s.size(), 2u) << r.out;
    // Comparing the whole list also rules out a quit window or a win window that came too soon.
    EXPECT_EQ(s[0]["openWindows"], json::array({"BattleWindow"}));
    EXPECT_TRUE(IsOpen(s[1], "WinWindow"));
    EXPECT_FALSE(IsOpen(s[1], "MainWindow"));
    EXPECT_EQ(s[1]["battleState"], "Battle");

    // The quit window opened just before the last arrow closes with it: its leave button is gone.
    prepare();
    const RunResult early = Start("--headless --quiet --seed 1 --autoplay --levels 2 --script " +
                                  Script("early.txt", fmt::format("wait {:.2f}\nback\nframes 2\ndump\nwait 1\ndump\n", lastArrow - 0.2)));
    ASSERT_EQ(early.exitCode, 0) << early.err;
    const std::vector<json> e = States(early.out);
    ASSERT_EQ(e.size(), 2u) << early.out;
    EXPECT_TRUE(IsOpen(e[0], "QuitWindow"));
    EXPECT_EQ(e[1]["openWindows"], json::array({"BattleWindow"}));
}

TEST_F(FirstSessionRun, AWinClosedOnItsWindowIsPaidOnceAtTheNextStart) {
    const RunResult first = Fresh("--headless --quiet --seed 1 --autoplay --levels 1 --dump-state");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const json closed = States(first.out).at(0);
    ASSERT_TRUE(IsOpen(closed, "WinWindow"));
    ASSERT_EQ(closed["currency"]["diamond"], 0.0);
    // The folder is kept between the starts: the first pays the 20 diamonds and the second must
    // still show 20, where a second payment would make 40.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const RunResult later = Start("--headless --quiet --seconds 1 --dump-state");
        ASSERT_EQ(later.exitCode, 0) << later.err;
        EXPECT_EQ(States(later.out).at(0)["currency"]["diamond"], 20.0);
    }
}

TEST_F(FirstSessionRun, ASaveStrandedOnAnUnaffordablePurchaseGoesOn) {
    // What a closed first win window left before its reward was held: level 2, no diamonds, the
    // build tutorial waiting for a 20-diamond building.
    {
        // The inner block closes the store before the binary starts on the same folder.
        eng::SqlitePrefStore store(dir / "data");
        store.SetInt("CUR_LEVEL", 2);
        store.SetString("Guide_NormalGuide_CUR_GUIDE", "Normal_Finish");
        store.SetString("Guide_BuildGuide_CUR_GUIDE", "Build_ClickToBuild");
    }
    const Played p = Autoplay("--seed 1 --levels 1 --seconds 400");
    EXPECT_EQ(p.levels.size(), 1u) << p.summary;
    ASSERT_FALSE(p.levels.empty());
    EXPECT_EQ(p.levels[0].rfind("LEVEL 2 WON", 0), 0u) << p.levels[0];
}

// Closed at each moment of both tutorials (the run ends through the quit path), the next start's
// built-in player wins the level the save stands at.
TEST_F(FirstSessionRun, AGameClosedAtAnyStepOfTheTutorialsPlaysOn) {
    const RunResult ref = Fresh("--headless --quiet --seed 1 --autoplay --levels 2 --script " + Script("ref.txt", Trace(50)));
    ASSERT_EQ(ref.exitCode, 0) << ref.err;
    const std::vector<json> trace = States(ref.out);
    double winAt = -1;
    for (const json& s : trace)
        if (IsOpen(s, "WinWindow")) {
            // Separates two moments below: the win window popping in is its first dump, the open
            // one comes more than half a second later.
            winAt = s["time"].get<double>();
            break;
        }
    ASSERT_GT(winAt, 0);

    struct Moment {
        const char* what;
        // Used twice: to find the moment in the reference trace, and to confirm that the repeated
        // run really ended in it.
        std::function<bool(const json&)> at;
    };
    const Moment moments[] = {
        {"the first battle", [](const json& s) { return IsOpen(s, "BattleWindow") && Step(s, "NormalGuide") == "Normal_WaitInit"; }},
        {"the field held", [](const json& s) { return Step(s, "NormalGuide") == "Normal_TipClick"; }},
        {"playing on", [](const json& s) { return Step(s, "NormalGuide") == "Normal_WaitFinish" && s["totalLockCount"] > 0; }},
        {"the count to the win window", [](const json& s) { return Step(s, "NormalGuide") == "Normal_WaitFinish" && s["totalLockCount"] == 0; }},
        {"the win window popping in", [](const json& s) { return IsOpen(s, "WinWindow"); }},
        {"the win window open", [&](const json& s) { return IsOpen(s, "WinWindow") && s["time"].get<double>() > winAt + 0.5; }},
        {"the camera on its way", [](const json& s) { return Step(s, "BuildGuide") == "Build_WaitChange"; }},
        {"the hand on the purchase", [](const json& s) { return Step(s, "BuildGuide") == "Build_ClickUnlock" && IsOpen(s, "CityWindow"); }},
        {"the hand on the back button", [](const json& s) { return Step(s, "BuildGuide") == "Build_ClickBack"; }},
        {"both done", [](const json& s) { return s["guides"].empty() && IsOpen(s, "MainWindow"); }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        // Each search begins at the start of the trace and takes the first match, so a condition
        // must be narrow enough not to fit an earlier state.
        const auto hit = std::find_if(trace.begin(), trace.end(), m.at);
        ASSERT_NE(hit, trace.end()) << "the reference run never got there";
        // By frame: game time stands still under an advertisement, the frame count does not.
        const long at = (*hit)["frame"].get<long>();
        // Seed and level count must equal those of the reference run, or the same frame number
        // would land on another moment.
        const Played closed = [&] {
            fs::remove_all(dir / "data");
            fs::create_directories(dir / "data");
            return Autoplay(fmt::format("--seed 1 --levels 2 --frames {}", at));
        }();
        ASSERT_TRUE(m.at(closed.state)) << "closed elsewhere: " << closed.state["guides"] << closed.state["openWindows"];
        const int level = closed.state["level"];

        // Goes on from the save just left behind, with another seed. The time limit ends a run
        // that gets stuck, which then lacks its LEVEL line and fails below.
        const Played next = Autoplay("--seed 2 --levels 1 --seconds 400");
        ASSERT_EQ(next.levels.size(), 1u) << next.summary << " " << next.state["guides"] << next.state["openWindows"];
        // Searching backwards from position 0 makes this a prefix test: a save closed at level 2
        // needs a line that begins with LEVEL 2 WON.
        EXPECT_EQ(next.levels[0].rfind(fmt::format("LEVEL {} WON", level), 0), 0u) << next.levels[0];
        if (level > 1) {
            EXPECT_FALSE(next.state["guides"].contains("NormalGuide")) << "the first tutorial over a later level";
        }
    }
}

}  // namespace
}  // namespace e2e
