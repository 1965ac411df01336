// The binary boots headless, logs its start in order and exits cleanly; bad flags exit 2 with one line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

class BootRunTest : public ::testing::Test {
protected:
    BootRunTest() {
        dir = fs::temp_directory_path() /
              ("qk_e2e_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~BootRunTest() override { fs::remove_all(dir); }

    // Every run gets its own save folder, so nothing touches the user's data.
    RunResult Start(const std::string& args) {
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        const std::string cmd = "'" + std::string(QK_BINARY) + "' " + args + " --data-dir '" + (dir / "data").string() +
                                "' >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
        const int status = std::system(cmd.c_str());
        RunResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }

    fs::path dir;
};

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
