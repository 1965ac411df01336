// The script parser: every command with its values and line, and bad lines as "script:LINE: message".
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptRunner.h"

namespace {

using Kind = app::ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandWithItsLine) {
    const app::ScriptParse p = app::ParseScript(
        "# warm up\n"
        "wait 1.5\n"
        "\n"
        "frames 30   # a second\n"
        "tap 120 48.5\n"
        "tap Game/Box\n"
        "  dump\n"
        "quit\n"
        "drag 10 20 300.5 40 1.25\n"
        "wheel -0.5\n"
        "tap-ui ContinueWindow Root/BG/btnAds\n"
        "back\n"
        "focus false\n"
        "focus true\n");
    ASSERT_EQ(p.error, "");
    // Must stop the test when it fails, because the checks below index the list up to 11.
    ASSERT_EQ(p.commands.size(), 12u);
    const auto& c = p.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Frames);
    EXPECT_EQ(c[1].frames, 30);
    EXPECT_EQ(c[1].line, 4);
    // The word tap gives two kinds: two numbers make a screen point, a single word makes an object
    // name.
    EXPECT_EQ(c[2].kind, Kind::TapPoint);
    EXPECT_FLOAT_EQ(c[2].point.x, 120.f);
    EXPECT_FLOAT_EQ(c[2].point.y, 48.5f);
    EXPECT_EQ(c[3].kind, Kind::TapName);
    EXPECT_EQ(c[3].name, "Game/Box");
    EXPECT_EQ(c[4].kind, Kind::Dump);
    EXPECT_EQ(c[4].line, 7);
    EXPECT_EQ(c[5].kind, Kind::Quit);
    // Parsing goes on past quit; the seven commands after it are still read and kept.
    EXPECT_EQ(c[6].kind, Kind::Drag);
    // A drag starts at point, ends at to and carries its duration in seconds, the same field that
    // wait uses.
    EXPECT_EQ(c[6].point, eng::Vec2(10.f, 20.f));
    EXPECT_EQ(c[6].to, eng::Vec2(300.5f, 40.f));
    EXPECT_DOUBLE_EQ(c[6].seconds, 1.25);
    EXPECT_EQ(c[7].kind, Kind::Wheel);
    // The wheel amount may be negative, unlike the times and screen points, which are refused
    // below zero.
    EXPECT_FLOAT_EQ(c[7].delta, -0.5f);
    EXPECT_EQ(c[8].kind, Kind::TapUi);
    // The window class lands in name and the control path in path, so the two words stay apart.
    EXPECT_EQ(c[8].name, "ContinueWindow");
    EXPECT_EQ(c[8].path, "Root/BG/btnAds");
    EXPECT_EQ(c[8].line, 11);
    EXPECT_EQ(c[9].kind, Kind::Back);
    EXPECT_EQ(c[10].kind, Kind::Focus);
    EXPECT_FALSE(c[10].focused);
    EXPECT_EQ(c[11].kind, Kind::Focus);
    EXPECT_TRUE(c[11].focused);
}

// These are the low-level commands of a recording: touch gives phase, finger, then X and Y, and
// step gives one frame's time. The words down and cancel map to the engine phases Began and
// Canceled.
TEST(ScriptParse, ReadsRecordedFramesAndTouches) {
    const app::ScriptParse p = app::ParseScript("touch down 1 12.25 300\nstep 0.0166666675\ntouch cancel 0 1 2\n");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.commands.size(), 3u);
    EXPECT_EQ(p.commands[0].kind, Kind::Touch);
    EXPECT_EQ(p.commands[0].phase, eng::TouchPhase::Began);
    EXPECT_EQ(p.commands[0].finger, 1);
    EXPECT_EQ(p.commands[0].point, eng::Vec2(12.25f, 300.f));
    EXPECT_EQ(p.commands[1].kind, Kind::Step);
    // Compared exactly, not with a tolerance, since a replay must use the recorded frame time.
    // Nine significant digits, as in 0.0166666675, are enough to bring any float back unchanged.
    EXPECT_EQ(p.commands[1].delta, 1.f / 60.f) << "a recorded step reads back to the very same float";
    EXPECT_EQ(p.commands[2].phase, eng::TouchPhase::Canceled);
}

TEST(ScriptParse, EmptyOrCommentOnlyScriptHasNoCommands) {
    // The last text has an indented comment and no final newline, so neither may be taken for a
    // command or an error.
    for (const char* text : {"", "\n\n", "# nothing\n   # at all"}) {
        const app::ScriptParse p = app::ParseScript(text);
        EXPECT_EQ(p.error, "") << text;
        EXPECT_TRUE(p.commands.empty()) << text;
    }
}

// Each row expects the full message text, so rewording a parser message means changing its rows
// here as well.
TEST(ScriptParse, BadLineNamesItsLineAndKeepsNoCommands) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Number parsers commonly accept nan, inf and the leading 2 of "2s", so those rows make sure
    // the parser refuses them. Two numbers after tap already mean a point, so "tap -1 5" gets the
    // range message and not the usage one. A step must be above zero, while wait and frames allow
    // it. Command names are case-sensitive, so "Wait" is unknown.
    const Case cases[] = {
        {"wait", "script:1: wait takes one number of seconds >= 0"},
        {"wait 1 2", "script:1: wait takes one number of seconds >= 0"},
        {"wait -1", "script:1: wait takes one number of seconds >= 0"},
        {"wait nan", "script:1: wait takes one number of seconds >= 0"},
        {"wait 2s", "script:1: wait takes one number of seconds >= 0"},
        {"frames 1.5", "script:1: frames takes one whole number >= 0"},
        {"frames -3", "script:1: frames takes one whole number >= 0"},
        {"tap -1 5", "script:1: tap point must be >= 0"},
        {"tap", "script:1: tap takes X Y (screen pixels, origin bottom-left) or an object name"},
        {"tap a b c", "script:1: tap takes X Y (screen pixels, origin bottom-left) or an object name"},
        {"dump now", "script:1: dump takes nothing"},
        {"quit 0", "script:1: quit takes nothing"},
        {"back twice", "script:1: back takes nothing"},
        {"focus", "script:1: focus takes false or true"},
        {"focus 0", "script:1: focus takes false or true"},
        {"focus false true", "script:1: focus takes false or true"},
        {"drag 1 2 3 4", "script:1: drag takes X1 Y1 X2 Y2 (screen pixels, origin bottom-left) and seconds, all >= 0"},
        {"drag 1 2 -3 4 1", "script:1: drag takes X1 Y1 X2 Y2 (screen pixels, origin bottom-left) and seconds, all >= 0"},
        {"drag 1 2 3 4 inf", "script:1: drag takes X1 Y1 X2 Y2 (screen pixels, origin bottom-left) and seconds, all >= 0"},
        {"wheel", "script:1: wheel takes one number"},
        {"tap-ui MainWindow", "script:1: tap-ui takes a window class and a control path (MainWindow Root/Bottom/btnStart)"},
        {"tap-ui MainWindow Root btnStart", "script:1: tap-ui takes a window class and a control path (MainWindow Root/Bottom/btnStart)"},
        {"wheel up", "script:1: wheel takes one number"},
        {"step 0", "script:1: step takes one frame time in seconds > 0"},
        {"step", "script:1: step takes one frame time in seconds > 0"},
        {"touch press 0 1 2", "script:1: touch takes down|move|up|cancel, a finger number and X Y (pixels, origin bottom-left)"},
        {"touch up 0.5 1 2", "script:1: touch takes down|move|up|cancel, a finger number and X Y (pixels, origin bottom-left)"},
        {"touch up 0 1", "script:1: touch takes down|move|up|cancel, a finger number and X Y (pixels, origin bottom-left)"},
        {"jump 3", "script:1: unknown command 'jump' (wait, frames, tap, tap-ui, drag, wheel, back, focus, step, touch, dump, quit)"},
        {"Wait 1", "script:1: unknown command 'Wait' (wait, frames, tap, tap-ui, drag, wheel, back, focus, step, touch, dump, quit)"},
        // Counted lines include blanks and comments; good lines before a bad one are dropped too.
        {"wait 1\n\n# note\nframes x\nquit", "script:4: frames takes one whole number >= 0"},
    };
    for (const Case& c : cases) {
        const app::ScriptParse p = app::ParseScript(c.text);
        EXPECT_EQ(p.error, c.error) << c.text;
        EXPECT_TRUE(p.commands.empty()) << c.text;
    }
}

}  // namespace
