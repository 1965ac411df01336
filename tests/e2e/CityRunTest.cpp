// The castle city in the real binary: a returning player's city after the boot, a collection through
// the city's own button, and a purchase by a finger on the price sign through the camera.
#include "RunFixture.h"

#include <fmt/format.h>

namespace e2e {
namespace {

class CityRun : public BinaryRun {
protected:
    // Facilities 0 .. bought-1 built, `full` of them full, the next one on sale.
    void StoreCity(int bought, int full, double diamonds) {
        FinishTutorials();
        eng::SqlitePrefStore store(dir / "data");
        for (int i = 0; i < bought; ++i) store.SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", i), "Unlock");
        store.SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", bought), "WaitUnlock");
        store.SetInt(fmt::format("FACILITY_INFO_{}_CAN_COLLECT", full), 1);
        store.SetString("DIAMOND", fmt::format("{}", diamonds));
    }
    static nlohmann::json LastState(const RunResult& r) {
        const auto states = States(r.out);
        return states.empty() ? nlohmann::json::object() : states.back();
    }
};

TEST_F(CityRun, CollectingAFullBuildingPaysItsBarOnce) {
    StoreCity(3, 1, 100);
    const RunResult r = Start("--headless --seconds 3 --city collect --dump-state --quiet");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json s = LastState(r);
    EXPECT_EQ(s["battleState"], "Build");
    EXPECT_EQ(s["openWindows"], nlohmann::json::array({"CityWindow"}));  // the main screen made way
    // Facility 1 earns 1 a second over 300 s and a bar pays half of that.
    EXPECT_EQ(s["currency"]["diamond"], 250.0);
    ASSERT_EQ(s["facilities"].size(), 15u);
    EXPECT_EQ(s["facilities"][1]["canCollect"], false);
    EXPECT_EQ(s["facilities"][3]["state"], "WaitUnlock");
}

TEST_F(CityRun, AFingerOnThePriceSignBuysTheNextFacility) {
    StoreCity(7, 0, 2500);
    // The sign over site 7 sits left of the castle in the building-mode view (540 x 960, origin bottom-left).
    const std::string script = Script("buy.txt", "wait 1.5\ntap 60 470\nwait 0.5\ndump\n");
    const RunResult r = Start("--headless --script " + script + " --city view --quiet");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json s = LastState(r);
    EXPECT_EQ(s["facilities"][7]["state"], "Unlock");
    EXPECT_EQ(s["facilities"][8]["state"], "WaitUnlock");
    EXPECT_EQ(s["currency"]["diamond"], 300.0);  // 2,500 less the 2,200 it costs
}

}  // namespace
}  // namespace e2e
