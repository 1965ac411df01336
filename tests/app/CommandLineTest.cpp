// The binary's flags: what good command lines set, and the one line and exit code 2 of a bad one.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRun.h"

namespace {

using Args = std::vector<std::string>;

// Returns the whole stream, whatever position the writing left it at.
std::string ReadAll(std::FILE* f) {
    // Besides going back to the start, a C stream needs a repositioning or a flush between writing
    // and reading.
    std::rewind(f);
    std::string text;
    // An int, so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    return text;
}

// Each check looks just at the options its own flags should set. The empty command line pins the
// defaults, and values are given both as a separate argument and after an equals sign.
TEST(CommandLine, GoodFlagsSetTheirOptions) {
    struct Case {
        Args args;
        std::function<void(const app::Options&)> check;
    };
    const Case cases[] = {
        {{}, [](const app::Options& o) {
             EXPECT_FALSE(o.headless);
             // -1 marks a count that was not given. It cannot be mistaken for a given one, since
             // "--frames -1" is refused in the bad cases.
             EXPECT_EQ(o.frames, -1);
             EXPECT_FALSE(o.seedGiven);
             EXPECT_EQ(o.levels, -1);
         }},
        {{"--headless", "--frames", "10", "--seconds", "2.5"}, [](const app::Options& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 10);
             EXPECT_DOUBLE_EQ(o.seconds, 2.5);
         }},
        {{"--seed=42"}, [](const app::Options& o) {
             // A flag of its own is needed because 0 is a valid seed, so the value alone cannot
             // tell whether one was given.
             EXPECT_TRUE(o.seedGiven);
             EXPECT_EQ(o.seed, 42u);
         }},
        {{"--seed", "0"}, [](const app::Options& o) { EXPECT_TRUE(o.seedGiven) << "seed 0 is a seed"; }},
        {{"--autoplay", "--levels", "3", "--dump-state"}, [](const app::Options& o) {
             EXPECT_TRUE(o.autoplay);
             EXPECT_EQ(o.levels, 3);
             EXPECT_TRUE(o.dumpState);
         }},
        {{"--level", "7", "--quiet"}, [](const app::Options& o) {
             EXPECT_EQ(o.startLevel, 7);
             EXPECT_TRUE(o.quiet);
         }},
        {{"--screenshot", "shot.png", "--at=0"}, [](const app::Options& o) {
             EXPECT_EQ(o.screenshotFile, "shot.png");
             EXPECT_DOUBLE_EQ(o.screenshotAt, 0.0);
             EXPECT_TRUE(o.headless) << "a screenshot never opens a window";
         }},
        {{"--data-dir", "d", "--resources", "r", "--script", "s.txt", "--installer", "com.android.vending"},
         [](const app::Options& o) {
             EXPECT_EQ(o.dataDir, "d");
             EXPECT_EQ(o.resourcesDir, "r");
             EXPECT_EQ(o.scriptFile, "s.txt");
             EXPECT_EQ(o.installerName, "com.android.vending");
         }},
        {{"--dump-prefs", "--author-layouts"}, [](const app::Options& o) {
             EXPECT_TRUE(o.dumpPrefs);
             EXPECT_TRUE(o.authorLayouts);
         }},
        {{"-h"}, [](const app::Options& o) { EXPECT_TRUE(o.help); }},
    };
    for (const Case& c : cases) {
        // The cases carry no names, so the arguments identify the failing one.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const app::ParseResult r = app::ParseCommandLine(c.args);
        // Must stop the test here, because the check below dereferences the options. The parser's
        // error is printed with the failure.
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_TRUE(r.error.empty());
        c.check(*r.options);
    }
}

// Messages are compared in full, so a change of wording in the parser has to be repeated here.
TEST(CommandLine, BadFlagsSayWhyInOneLine) {
    struct Case {
        Args args;
        std::string error;
    };
    // Covers unknown flags, missing values, values out of range or not numeric, and flags that
    // need another one. A plain switch given a value, as in "--headless=1", counts as unknown. The
    // largest 32-bit int and a number too long for 64 bits must both be reported as bad values,
    // not wrap round into a level.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus (see --help)"},
        {{"--headless=1"}, "unknown flag --headless=1 (see --help)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--frames", "-1"}, "bad value for --frames: '-1'"},
        {{"--frames=12x"}, "bad value for --frames: '12x'"},
        {{"--seconds", "-0.5"}, "bad value for --seconds: '-0.5'"},
        {{"--seed", "x"}, "bad value for --seed: 'x'"},
        {{"--autoplay", "--levels", "0"}, "bad value for --levels: '0'"},
        {{"--level", "0"}, "bad value for --level: '0'"},
        {{"--level", "100000"}, "bad value for --level: '100000'"},
        // What the line echoes stays on the line.
        {{"--frames", "1\n2"}, "bad value for --frames: '1\\n2'"},
        {{"--x\ny\x01"}, "unknown flag --x\\ny\\x01 (see --help)"},
        {{"--level", "2147483647"}, "bad value for --level: '2147483647'"},
        {{"--level", "99999999999999999999"}, "bad value for --level: '99999999999999999999'"},
        {{"--at", "-1"}, "bad value for --at: '-1'"},
        {{"--data-dir="}, "bad value for --data-dir: ''"},
        {{"--levels", "2"}, "--levels goes with --autoplay"},
        {{"--text-areas", "t.json"}, "--text-areas goes with --screenshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const app::ParseResult r = app::ParseCommandLine(c.args);
        // A failed parse hands back no options, so a caller cannot run on half-read flags.
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.error, c.error);
    }
}

// Goes through RunCommandLine, to check the stream and the exit code as well as the text.
TEST(CommandLine, ABadFlagPrintsOneLineAndExitsWithTwo) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // tmpfile returns null on failure, and the calls below need both streams.
    ASSERT_TRUE(out && err);
    // The name passed in becomes the prefix of the error line, and the newline is part of what is
    // compared.
    EXPECT_EQ(app::RunCommandLine({"--headless", "--frames", "soon"}, "quiverkeep", out, err), 2);
    EXPECT_EQ(ReadAll(err), "quiverkeep: bad value for --frames: 'soon'\n");
    // Standard output stays empty, so a script that reads it never takes an error for a result.
    EXPECT_EQ(ReadAll(out), "");
    std::fclose(out);
    std::fclose(err);
}

// Help that was asked for is a result, not an error, so it takes the other stream and exit code 0.
TEST(CommandLine, HelpGoesToStandardOutputAndExitsWithZero) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    EXPECT_EQ(app::RunCommandLine({"--help"}, "quiverkeep", out, err), 0);
    // Compared with HelpText itself, so the help can be reworded without touching this test.
    EXPECT_EQ(ReadAll(out), app::HelpText());
    EXPECT_EQ(ReadAll(err), "");
    std::fclose(out);
    std::fclose(err);
}

}  // namespace
