// The binary boots headless, logs its start in order and exits cleanly; bad flags exit 2 with one line.
#include "RunFixture.h"

namespace {

using namespace e2e;
using BootRunTest = BinaryRun;

TEST_F(BootRunTest, HeadlessRunLogsTheBootInOrderAndExitsZero) {
    const RunResult r = Start("--headless --frames 120 --seed 7");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.err);
    auto at = [&](const std::string& line) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return static_cast<long>(i);
        return -1L;
    };
    const long awake = at("[info]  Launch Awake Begin......");
    const long version = at("[info]  QvFrameWork Version:0.2.7");
    ASSERT_GE(awake, 0) << r.err;
    EXPECT_EQ(version, awake + 1) << r.err;
    // The tables load after the boot object exists, and nothing goes wrong on the way.
    EXPECT_GT(at("[info] RefDataMgr Init End!!!"), version) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

TEST_F(BootRunTest, BootStoresTheLanguageChoiceForTheNextStart) {
    ASSERT_EQ(Start("--headless --frames 5 --quiet").exitCode, 0);
    const RunResult prefs = Start("--dump-prefs");
    EXPECT_EQ(prefs.exitCode, 0);
    EXPECT_NE(prefs.out.find("CurLanguage\tint\t"), std::string::npos) << prefs.out;
}

TEST_F(BootRunTest, UnknownFlagExitsTwoWithOneLine) {
    const RunResult r = Start("--no-such-flag");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(Lines(r.err), (std::vector<std::string>{"quiverkeep: unknown flag --no-such-flag (see --help)"}));
    EXPECT_TRUE(r.out.empty());
}

}  // namespace
