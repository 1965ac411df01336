// The city between levels in the real binary: the built-in player's visits (collect full bars, buy
// what it can afford, else straight to the level), and the production timers a quit leaves behind.
#include "RunFixture.h"

#include <fmt/format.h>

namespace e2e {
namespace {

class CityVisitRun : public BinaryRun {
protected:
    // A returning player with facilities 0 .. bought-1 built and the next on sale.
    void StoreCity(int bought, bool firstFull, const char* diamonds) {
        FinishTutorials();
        eng::SqlitePrefStore store(dir / "data");
        for (int i = 0; i < bought; ++i) store.SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", i), "Unlock");
        store.SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", bought), "WaitUnlock");
        store.SetInt("FACILITY_INFO_0_CAN_COLLECT", firstFull ? 1 : 0);
        store.SetString("DIAMOND", diamonds);
    }
    float StoredTimer(int index) {
        return eng::SqlitePrefStore(dir / "data").GetFloat(fmt::format("FACILITY_INFO_{}_GAIN_TIMER", index)).value_or(-1.f);
    }
};

TEST_F(CityVisitRun, TheBuiltInPlayerVisitsTheCityOnlyWithSomethingToDoThere) {
    // Facility 0's full bar pays 45; facilities 1 and 2 cost 60 and 140.
    struct Case {
        const char* name;
        bool full;
        const char* diamonds;
        std::vector<std::string> states;  // facilities 0..3 afterwards
        double diamondsAfter;
    } cases[] = {
        {"nothing to do", false, "50", {"Unlock", "WaitUnlock", "Lock", "Lock"}, 50.0},
        {"a full bar is collected, the rest waits", true, "0", {"Unlock", "WaitUnlock", "Lock", "Lock"}, 45.0},
        {"a full bar pays for the next", true, "20", {"Unlock", "Unlock", "WaitUnlock", "Lock"}, 5.0},
        {"enough for two", false, "250", {"Unlock", "Unlock", "Unlock", "WaitUnlock"}, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        StoreCity(1, c.full, c.diamonds);
        // Long enough for a visit and the walk to the level, too short to win it.
        const RunResult r = Start("--headless --quiet --autoplay --seconds 12 --seed 1 --dump-state");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json s = States(r.out).at(0);
        EXPECT_EQ(s["battleState"], "Battle") << "the level has started";
        for (std::size_t i = 0; i < c.states.size(); ++i) EXPECT_EQ(s["facilities"][i]["state"], c.states[i]) << i;
        EXPECT_EQ(s["facilities"][0]["canCollect"], false);
        EXPECT_EQ(s["currency"]["diamond"], c.diamondsAfter);
    }
}

TEST_F(CityVisitRun, AQuitStoresEveryBuiltFacilitysTimerAndTheNextStartCarriesOn) {
    StoreCity(2, false, "0");
    for (const float expected : {10.f, 20.f}) {
        SCOPED_TRACE(expected);
        const RunResult r = Start("--headless --quiet --seconds 10");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NEAR(StoredTimer(0), expected, 0.5f);
        EXPECT_NEAR(StoredTimer(1), expected, 0.5f);
        EXPECT_EQ(StoredTimer(2), 0.f) << "a facility on sale produces nothing";
    }
}

}  // namespace
}  // namespace e2e
