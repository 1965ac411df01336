// Damaged game data and bad level numbers: the run ends with one clear line (exit 3 for data, 2
// for a flag) instead of idling, and the player's progress is never lowered or inflated.
#include "RunFixture.h"

#include <functional>

namespace {

using namespace e2e;

std::string Head(const fs::path& file, std::size_t bytes) {
    std::string text = ReadAll(file);
    return text.substr(0, std::min(bytes, text.size()));
}

class DamagedDataRunTest : public BinaryRun {
protected:
    // A player two levels in, and a copy of the shipped data to damage.
    void SetUp() override {
        ASSERT_EQ(Start("--headless --quiet --autoplay --levels 2 --seed 1").exitCode, 0);
        // The run ends on the win window; any later start pays the reward it holds.
        ASSERT_EQ(Start("--headless --quiet --seconds 0.1").exitCode, 0);
        fs::copy(QK_RESOURCES_DIR, res, fs::copy_options::recursive);
    }
    // The player's progress: every stored key but the kit's clock, which counts real minutes.
    std::string Progress() {
        std::string kept;
        for (const std::string& line : Lines(Start("--dump-prefs").out))
            if (line.rfind("QVSDK_", 0) != 0 && line.rfind("COUNT_TEN_MINUTE", 0) != 0) kept += line + "\n";
        return kept;
    }
    std::string StoredLevel() {
        for (const std::string& line : LinesStarting(Start("--dump-prefs").out, "CUR_LEVEL\t")) return line;
        return {};
    }
    fs::path res = dir / "res";
};

TEST_F(DamagedDataRunTest, DamagedDataStopsTheRunWithOneLineAndCodeThree) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* line;  // the one error naming the damage
    };
    const Case cases[] = {
        {"truncated formation table",
         [](const fs::path& r) { WriteAll(r / "refdata/formation.txt", Head(r / "refdata/formation.txt", 150)); },
         "Table formation is damaged"},
        {"formation table cut in its rows",
         [](const fs::path& r) { WriteAll(r / "refdata/formation.txt", Head(r / "refdata/formation.txt", 200)); },
         "Table formation is damaged: rows"},
        {"box table of random bytes",
         [](const fs::path& r) {
             std::string noise;
             for (int i = 0; i < 600; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
             WriteAll(r / "refdata/box.txt", noise);
         },
         "Table box is damaged"},
        {"prefab with a JSON syntax error",
         [](const fs::path& r) {
             const fs::path p = r / "Prefab/Box/Box_Small.prefab.json";
             WriteAll(p, "{" + ReadAll(p));
         },
         "Failed Load_UIPrefab from Prefab/Box/Box_Small"},
        {"missing layout library", [](const fs::path& r) { fs::remove(r / "Refjson/BoxPileData.txt"); },
         "Failed Load_RefJson from Refjson/BoxPileData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(res);
        fs::copy(QK_RESOURCES_DIR, res, fs::copy_options::recursive);
        c.damage(res);
        const std::string before = Progress();
        // --seconds only bounds a run that would idle; a stop by the limit exits 0.
        const RunResult r = Start("--headless --autoplay --levels 1 --seconds 600 --seed 1 --resources '" + res.string() + "'");
        EXPECT_EQ(r.exitCode, 3) << r.err;
        int naming = 0;
        for (const std::string& l : LinesStarting(r.err, "[error]")) naming += l.find(c.line) != std::string::npos;
        EXPECT_EQ(naming, 1) << r.err;
        EXPECT_EQ(LinesStarting(r.err, "quiverkeep: the game's data is damaged").size(), 1u) << r.err;
        EXPECT_TRUE(LinesStarting(r.out, "LEVEL ").empty()) << r.out;
        EXPECT_EQ(Progress(), before);
    }
}

TEST_F(DamagedDataRunTest, LevelFlagNeverLowersOrInflatesTheStoredLevel) {
    struct Case {
        const char* args;
        int exitCode;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"--level 2147483647", 2, "CUR_LEVEL\tint\t3"},
        {"--level 999999", 2, "CUR_LEVEL\tint\t3"},
        {"--level 1 --autoplay --levels 1", 0, "CUR_LEVEL\tint\t3"},  // a replay keeps the progress
        {"--level 3 --autoplay --levels 1", 0, "CUR_LEVEL\tint\t4"},  // the stored level itself
        {"--level 9 --autoplay --levels 1", 0, "CUR_LEVEL\tint\t10"}, // what a win of 9 earns
    };
    ASSERT_EQ(StoredLevel(), "CUR_LEVEL\tint\t3");
    for (const Case& c : cases) {
        const RunResult r = Start(std::string(c.args) + " --headless --quiet --seconds 400 --seed 1");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << r.err;
        if (c.exitCode == 2) {
            EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        }
        EXPECT_EQ(StoredLevel(), c.storedAfter) << c.args;
    }
}

}  // namespace
