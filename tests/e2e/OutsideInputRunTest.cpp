// What the command line and its files may hold that the run cannot use: each ends in one line
// naming it (exit 2), never in an abort, an endless run or a silent success; outside text reaches
// the log escaped; a look at the saves changes nothing on disk.
#include "RunFixture.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

using namespace e2e;

bool HasControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\n') || u == 0x7f;
    });
}

std::map<std::string, std::string> Folder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        files[e.path().lexically_relative(dir).string()] = e.is_regular_file() ? ReadAll(e.path()) : "<folder>";
    return files;
}

class OutsideInputRunTest : public BinaryRun {
protected:
    // A run whose flags name their own data folder (the fixture's Start adds its own last).
    RunResult StartBare(const std::string& args) {
        const std::string cmd = "'" + std::string(QK_BINARY) + "' " + args + " >'" + (dir / "out.txt").string() + "' 2>'" +
                                (dir / "err.txt").string() + "' </dev/null";
        const int status = std::system(cmd.c_str());
        return RunResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir / "out.txt"), ReadAll(dir / "err.txt")};
    }
};

TEST_F(OutsideInputRunTest, FlagsAndFilesTheRunCannotUseAreNamedInOneLine) {
    const std::string longName(300, 'a');
    WriteAll(dir / "plain.txt", "not a folder");
    fs::create_directories(dir / "scripts.d");
    struct Case {
        std::string args;
        const char* line;  // the start of the one line on stderr
    };
    const Case cases[] = {
        {"--data-dir '" + (dir / longName).string() + "'", "quiverkeep: --data-dir "},
        {"--data-dir '" + (dir / longName / "saves").string() + "'", "quiverkeep: --data-dir "},
        {"--data-dir '" + (dir / "plain.txt" / "saves").string() + "'", "quiverkeep: --data-dir "},
        {"--resources '" + (dir / longName).string() + "'", "quiverkeep: --resources "},
        {"--resources '" + (dir / "plain.txt").string() + "'", "quiverkeep: --resources "},
        {"--script '" + (dir / "scripts.d").string() + "'", "quiverkeep: cannot read the script "},
        {"--script /dev/zero", "quiverkeep: cannot read the script /dev/zero: is larger than"},
        {"--record /dev/full", "quiverkeep: cannot write the recording /dev/full"},
        {"--seconds inf", "quiverkeep: bad value for --seconds"},
        {"--seconds 1e300", "quiverkeep: bad value for --seconds"},
        {"--screenshot x.png --at inf", "quiverkeep: bad value for --at"},
        {"--screenshot x.png --at 1e9", "quiverkeep: bad value for --at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.substr(0, 80));
        // The flags' own --data-dir comes last and wins over the fixture's.
        const RunResult r = StartBare("--headless --quiet --frames 5 --data-dir '" + (dir / "data").string() + "' " + c.args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        const std::vector<std::string> lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
    }
}

TEST_F(OutsideInputRunTest, OutsideTextReachesTheLogWithItsControlBytesEscaped) {
    const std::string junk = "\x1b]0;owned\x07\x1b[2J\r";
    const RunResult installer = Start("--headless --frames 30 --installer '" + junk + "'");
    EXPECT_EQ(installer.exitCode, 0) << installer.err;
    EXPECT_FALSE(HasControlBytes(installer.err)) << installer.err;
    EXPECT_NE(installer.err.find("\\x1b]0;owned\\x07"), std::string::npos) << installer.err;

    const RunResult script = Start("--headless --script " + Script("junk.qks", "wait 0.1\ntap " + junk + "\n"));
    EXPECT_EQ(script.exitCode, 2) << script.err;
    EXPECT_FALSE(HasControlBytes(script.err)) << script.err;
}

TEST_F(OutsideInputRunTest, DumpingTheSavesOnlyLooks) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a damaged store", [](const fs::path& d) { WriteAll(d / "prefs.db", std::string(4096, '\x5a')); }},
        {"a store of another program", [](const fs::path& d) { WriteAll(d / "prefs.db", "SQLite format 3" + std::string(200, '\0')); }},
        {"no store", [](const fs::path&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        c.make(dir / "data");
        const auto before = Folder(dir / "data");
        const RunResult r = Start("--dump-prefs");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(Folder(dir / "data"), before);
    }
    // A folder that is not there is not made.
    fs::remove_all(dir / "data");
    EXPECT_EQ(Start("--dump-prefs").exitCode, 0);
    EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace
