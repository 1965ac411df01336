// How a run ends from outside: SIGINT and SIGTERM go through the quit path in every run mode (the
// game saves what only the quit saves), and a script's focus changes reach the game as a window's do.
#include "RunFixture.h"

#include <fmt/format.h>

namespace e2e {
namespace {

class QuitPathRun : public BinaryRun {
protected:
    // A returning player with the last building bought: its production (1,860 s a bar) is stored
    // only by the quit and focus saves.
    void Prepare() {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        FinishTutorials();
        eng::SqlitePrefStore(dir / "data").SetString("FACILITY_INFO_14_UNLOCK_STATE", "Unlock");
    }
    float StoredProduction() {
        return eng::SqlitePrefStore(dir / "data").GetFloat("FACILITY_INFO_14_GAIN_TIMER").value_or(0.f);
    }
};

TEST_F(QuitPathRun, AStopSignalSavesOnceAndEndsWithItsNumber) {
    struct Case {
        const char* what;
        const char* signal;
        int number;
        std::string mode;
    };
    const Case cases[] = {
        {"headless, SIGTERM", "TERM", 15, "--headless"},
        {"headless, SIGINT", "INT", 2, "--headless"},
        {"offscreen, SIGTERM", "TERM", 15, "--screenshot '" + (dir / "shot.png").string() + "' --at 3600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        // The player keeps playing until the signal comes (to the game alone: a second one ends it at once).
        const RunResult r = Start(c.mode + " --quiet --autoplay --levels 100000 --seed 1 --dump-state",
                                  fmt::format("timeout --foreground --preserve-status -s {} 2", c.signal));
        EXPECT_EQ(r.exitCode, 128 + c.number) << r.err;
        const std::vector<nlohmann::json> states = States(r.out);
        ASSERT_EQ(states.size(), 1u) << "the run ended through its own exit";
        const double ran = states[0]["time"].get<double>();
        ASSERT_GT(ran, 0.1);
        ASSERT_LT(ran, 1800.0) << "the bar filled: nothing left to tell a save";
        EXPECT_NEAR(StoredProduction(), ran, 1.0) << "the quit stored the production timer";
    }
}

TEST_F(QuitPathRun, AScriptedFocusLossSavesAsAWindowsDoes) {
    struct Case {
        const char* focus;
        float stored;  // what the killed run left of 20 s of production
    };
    // Regaining focus saves nothing; losing it saves.
    const Case cases[] = {{"focus false", 20.f}, {"focus true", 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        Prepare();
        // Killed, so no quit saves after the focus change.
        Start("--headless --quiet --seed 1 --script " + Script("focus.txt", fmt::format("wait 20\n{}\nwait 100000000\n", c.focus)),
              "timeout -s KILL 3");
        EXPECT_NEAR(StoredProduction(), c.stored, 0.5f);
    }
}

}  // namespace
}  // namespace e2e
