// Scripted runs: a bad line stops before the boot with its line number, a tap that cannot be made
// (an object or a window control) stops the run the same way, and a tap on a free crate's screen
// point sends it to the first slot.
#include "RunFixture.h"

namespace {

using namespace e2e;
using ScriptRunTest = BinaryRun;

// Each script is wrong in one line only, and the error must be the single line on stderr, so any
// extra log line fails the case too.
TEST_F(ScriptRunTest, BadLinesStopWithTheirLineNumberAndExitTwo) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 1\nbogus 3\n", "script:2: unknown command 'bogus' (wait, frames, tap, tap-ui, drag, wheel, back, focus, step, touch, dump, quit)"},
        {"# warm up\n\nwait soon\n", "script:3: wait takes one number of seconds >= 0"},
        {"wait -1\n", "script:1: wait takes one number of seconds >= 0"},
        {"frames 2.5\n", "script:1: frames takes one whole number >= 0"},
        {"tap 10 20 30\n", "script:1: tap takes X Y (screen pixels, origin bottom-left) or an object name"},
        {"tap -4 20\n", "script:1: tap point must be >= 0"},
        {"dump   # now\nquit now\n", "script:2: quit takes nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult r = Start("--headless --script " + Script("bad.qks", c.script));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(Lines(r.err), (std::vector<std::string>{c.error}));
        EXPECT_TRUE(r.out.empty()) << "nothing runs before the script is known to be good";
    }
}

// Two failures at different times: the missing file is found before there is a script, so its
// message carries a path and no line number, while the missing object is found only when the run
// reaches the tap.
TEST_F(ScriptRunTest, MissingScriptAndMissingObjectExitTwo) {
    // The path is put together by hand because Script() would create the file.
    RunResult r = Start("--headless --script '" + (dir / "none.qks").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(Lines(r.err), (std::vector<std::string>{"quiverkeep: cannot read the script " + (dir / "none.qks").string()}));

    // The run stops at the failing tap: the dump after it never comes.
    r = Start("--headless --quiet --seed 1 --script " + Script("tap.qks", "frames 3\ndump\ntap NoSuchObject\ndump\n"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(States(r.out).size(), 1u) << r.out;
    EXPECT_EQ(Lines(r.err), (std::vector<std::string>{"script:3: no active object named 'NoSuchObject'"}));
}

TEST_F(ScriptRunTest, AWindowControlThatCannotBePressedStopsTheRunAtItsLine) {
    FinishTutorials();  // a later start: the main screen, then the first level (no home button there)
    const std::string start = "wait 0.5\ntap-ui MainWindow Root/Bottom/btnStart\nwait 3\n";
    // The cases fail one step later each time: the window is not open, the window is open but has
    // no such control, the control exists but is hidden, and the control is visible but is not
    // something to press.
    struct Case {
        const char* tap;
        const char* error;
    } cases[] = {
        {"tap-ui WinWindow Root/BG/btnNext", "script:4: window 'WinWindow' is not open"},
        {"tap-ui BattleWindow Root/Top/Nope", "script:4: 'BattleWindow' has no control 'Root/Top/Nope'"},
        {"tap-ui BattleWindow Root/Top/Home", "script:4: 'BattleWindow Root/Top/Home' is hidden"},
        {"tap-ui BattleWindow Root/Top/LV/Text", "script:4: 'BattleWindow Root/Top/LV/Text' cannot be pressed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        // The dump after the tap is there to be missed: it would print a state if the run went on.
        const RunResult r = Start("--headless --quiet --seed 1 --script " + Script("ui.qks", start + c.tap + "\ndump\n"));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(Lines(r.err), (std::vector<std::string>{c.error}));
        EXPECT_TRUE(States(r.out).empty()) << "the run stops at the failing tap";
    }
}

TEST_F(ScriptRunTest, TapOnAFreeCrateSendsItToTheFirstSlotAndQuitEndsTheRun) {
    // Where the free crates show once the first level's pile is in; the same seed gives the same pile.
    // Past the tutorial, which would hold the first taps back.
    FinishTutorials();
    // The first run only looks, to learn where a free crate lies; the second plays the same seed
    // and level and taps that point. The two must keep the same seed, level and wait, or the point
    // may miss.
    RunResult r = Start("--headless --quiet --seed 1 --level 1 --script " + Script("look.qks", "wait 3\ndump\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> states = States(r.out);
    ASSERT_EQ(states.size(), 1u) << r.out;
    // This refers into the states list, which is assigned again after the second run. What is
    // needed later is therefore copied into plain ints first, and the reference must not be used
    // after that.
    const nlohmann::json& pile = states[0]["pile"];
    // The positions are worth reading only once the pile has finished building up; if this fails,
    // the three-second wait is too short.
    ASSERT_TRUE(pile["createOver"].get<bool>()) << r.out;
    ASSERT_FALSE(pile["freeAt"].empty()) << r.out;
    const int x = pile["freeAt"][0][0], y = pile["freeAt"][0][1];
    const int boxes = pile["boxes"];

    // The long wait and second dump after quit must never run; a second state in the output would
    // show that quit was ignored.
    r = Start("--headless --quiet --seed 1 --level 1 --script " +
              Script("tap.qks", "wait 3\ntap " + std::to_string(x) + " " + std::to_string(y) +
                                    "\nframes 2\ndump\nquit\nwait 100\ndump\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    states = States(r.out);
    ASSERT_EQ(states.size(), 1u) << "quit ends the run before the rest of the script";
    const nlohmann::json& s = states[0];
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(s["pile"]["boxes"], boxes - 1);
    EXPECT_TRUE(s["slots"][0]["inUse"].get<bool>()) << s.dump();
    EXPECT_GT(s["slots"][0]["color"].get<int>(), 0);
    EXPECT_FALSE(s["slots"][1]["inUse"].get<bool>());
    // Three seconds of waiting and two frames of 1/60 s come to about 3.03, so a tap costs next to
    // no time. The drag test below uses the same 3.2 as its lower limit.
    EXPECT_LT(s["time"].get<double>(), 3.2);
}

// Same method as above: one run finds a free crate, then each case starts anew and drags from that
// point. Both drags press on the crate, so only the place of release can make the difference.
TEST_F(ScriptRunTest, ADragLiftsWhereItEndsSoOnlyOneThatStaysOnACrateTakesIt) {
    FinishTutorials();  // the tutorial would hold the first taps back
    RunResult r = Start("--headless --quiet --seed 1 --level 1 --script " + Script("look.qks", "wait 3\ndump\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> states = States(r.out);
    ASSERT_EQ(states.size(), 1u) << r.out;
    ASSERT_FALSE(states[0]["pile"]["freeAt"].empty()) << r.out;
    // Kept as text, ready for the script line, and as copies, since the states list is replaced in
    // the loop.
    const std::string x = std::to_string(states[0]["pile"]["freeAt"][0][0].get<int>());
    const std::string y = std::to_string(states[0]["pile"]["freeAt"][0][1].get<int>());
    struct Case {
        const char* what;
        std::string drag;
        bool taken;
    } cases[] = {
        {"a drag that stays on the crate is a tap", "drag " + x + " " + y + " " + x + " " + y + " 0.2", true},
        {"a drag away from the crate is not", "drag " + x + " " + y + " 5 5 0.2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The wheel turns before the drag and must leave the crate under its point, as the first
        // case still expects it to be taken.
        r = Start("--headless --quiet --seed 1 --level 1 --script " +
                  Script("drag.qks", "wait 3\nwheel -0.5\n" + c.drag + "\nframes 2\ndump\nquit\n"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        states = States(r.out);
        ASSERT_EQ(states.size(), 1u) << r.out;
        EXPECT_EQ(states[0]["slots"][0]["inUse"].get<bool>(), c.taken) << states[0].dump();
        // Three seconds, the 0.2 of the drag and two frames come to about 3.23; a drag done at
        // once would stay near 3.03.
        EXPECT_GT(states[0]["time"].get<double>(), 3.2) << "the drag took its time";
    }
}

}  // namespace
