// --level N on a data folder whose first tutorial was never played: the level is played as on a
// later start, without the first level's tutorial holding the field.
#include "RunFixture.h"

#include <fmt/format.h>

namespace e2e {
namespace {

class LevelFlagRun : public BinaryRun {};

TEST_F(LevelFlagRun, ALevelStartedOnAFreshFolderSkipsTheFirstTutorial) {
    for (const int level : {1, 5, 99999}) {
        SCOPED_TRACE(level);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        // Well past the moment the tutorial's hand would hold the first formation.
        const RunResult r = Start(fmt::format("--headless --quiet --seed 1 --level {} --script ", level) +
                                  Script("s.txt", "wait 12\ndump\n"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json s = States(r.out).at(0);
        EXPECT_EQ(s["level"], level);
        EXPECT_FALSE(s["guides"].contains("NormalGuide")) << s["guides"];
        EXPECT_EQ(s["openWindows"], nlohmann::json::array({"GuideWindow", "BattleWindow"}));

        // The built-in player wins it from the same start.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        const RunResult played = Start(fmt::format("--headless --quiet --seed 1 --level {} --autoplay --levels 1 --seconds 900", level));
        ASSERT_EQ(played.exitCode, 0) << played.err;
        const auto lines = LinesStarting(played.out, "LEVEL ");
        ASSERT_EQ(lines.size(), 1u) << played.out;
        EXPECT_EQ(lines[0].rfind(fmt::format("LEVEL {} WON", level), 0), 0u) << lines[0];
    }
}

}  // namespace
}  // namespace e2e
