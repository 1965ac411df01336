// The red flash over a castle hit follows the player's "Shake & flash" switch.
#include "RunFixture.h"

#include <algorithm>

namespace e2e {
namespace {

class DamageFlashRun : public BinaryRun {};

TEST_F(DamageFlashRun, TheSwitchOffKeepsTheScreenFromFlashingRed) {
    // Nothing tapped: the second level's enemies reach the castle from about 24 s on.
    std::string script = "wait 0.5\ntap-ui MainWindow Root/Bottom/btnStart\nwait 20\n";
    for (int i = 0; i < 200; ++i) script += "wait 0.05\ndump\n";
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "shake and flash off" : "on");
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        FinishTutorials();
        {
            eng::SqlitePrefStore store(dir / "data");
            store.SetInt("CUR_LEVEL", 2);
            store.SetInt("EFFECTS_REDUCED", reduced ? 1 : 0);
        }
        const RunResult r = Start("--headless --quiet --seed 1 --script " + Script("s.txt", script));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<nlohmann::json> states = States(r.out);
        ASSERT_FALSE(states.empty());
        ASSERT_LT(states.back()["hp"]["cur"], states.front()["hp"]["cur"]) << "the castle was hit";
        double flash = 0;
        for (const auto& s : states) flash = std::max(flash, s.value("hitFlash", 0.0));
        if (reduced) {
            EXPECT_EQ(flash, 0.0);
        } else {
            EXPECT_GT(flash, 0.5);
        }
    }
}

}  // namespace
}  // namespace e2e
