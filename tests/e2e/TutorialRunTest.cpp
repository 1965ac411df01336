// The tutorial in the real binary: a fresh start led through the first battle and the first purchase,
// restarts in the middle of it, and what the store holds afterwards.
#include "RunFixture.h"

#include <fmt/format.h>

#include <map>
#include <regex>
#include <utility>

namespace e2e {
namespace {

struct Pref {
    std::string type, value;
};

class TutorialRun : public BinaryRun {
protected:
    void Store(const std::vector<std::pair<std::string, std::string>>& texts) {
        eng::SqlitePrefStore store(dir / "data");
        for (const auto& [key, value] : texts) store.SetString(key, value);
    }
    // Every stored key with its type and value, as --dump-prefs prints them.
    std::map<std::string, Pref> Prefs() {
        const RunResult r = Start("--dump-prefs");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::map<std::string, Pref> prefs;
        for (const std::string& line : Lines(r.out)) {
            const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
            if (a == std::string::npos || b == std::string::npos) continue;
            prefs[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
        }
        return prefs;
    }
    static bool HasWindow(const nlohmann::json& state, const std::string& name) {
        for (const auto& w : state["openWindows"])
            if (w == name) return true;
        return false;
    }
};

const nlohmann::json FRESH_GUIDES = {{"NormalGuide", "Normal_WaitInit"}, {"BuildGuide", "Build_ClickToBuild"}};

TEST_F(TutorialRun, AFreshStartHaltsTheFirstBattleUntilACrateIsTapped) {
    // 540 x 960 headless: the first formation has come near by 9.5 s.
    const RunResult held = Start("--headless --quiet --seed 1 --script " +
                                 Script("held.txt", "wait 1.5\ndump\nwait 8\ndump\nwait 5\ndump\n"));
    ASSERT_EQ(held.exitCode, 0) << held.err;
    const std::vector<nlohmann::json> s = States(held.out);
    ASSERT_EQ(s.size(), 3u) << held.out;
    EXPECT_EQ(s[0]["battleState"], "Battle");
    EXPECT_FALSE(HasWindow(s[0], "MainWindow")) << "the first battle comes without the main screen";
    EXPECT_EQ(s[0]["guides"], FRESH_GUIDES);
    EXPECT_EQ(s[1]["guides"]["NormalGuide"], "Normal_TipClick");
    EXPECT_TRUE(HasWindow(s[1], "GuideWindow"));
    EXPECT_GT(s[1]["formations"].get<int>(), 0);
    // Five seconds later nothing has moved on: no hit, no new enemy, no arrow.
    for (const char* key : {"hp", "enemies", "formations", "queueLength", "totalLockCount"}) EXPECT_EQ(s[2][key], s[1][key]) << key;
    ASSERT_FALSE(s[1]["pile"]["freeAt"].empty());
    const nlohmann::json crate = s[1]["pile"]["freeAt"][0];

    // The same start again, with a finger on a free crate while the field is held.
    fs::remove_all(dir / "data");
    const RunResult tapped =
        Start("--headless --quiet --seed 1 --script " +
              Script("tap.txt", fmt::format("wait 9.5\ntap {} {}\nwait 10\ndump\n", crate[0].get<int>(), crate[1].get<int>())));
    ASSERT_EQ(tapped.exitCode, 0) << tapped.err;
    const nlohmann::json after = States(tapped.out).at(0);
    EXPECT_EQ(after["guides"]["NormalGuide"], "Normal_WaitFinish");
    EXPECT_LT(after["totalLockCount"].get<int>(), after["lockCount"].get<int>()) << "the archers shoot again";
}

TEST_F(TutorialRun, TheBuiltInPlayerFinishesBothGuidesAndTheStoreHoldsOnlyKnownKeys) {
    // The player taps where the hand points (a crate, the price sign, the back button): a hand
    // anywhere else leaves the tutorial waiting and the run without its levels.
    const RunResult r = Start("--headless --quiet --autoplay --levels 2 --seed 1 --dump-state");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(LinesStarting(r.out, "AUTOPLAY "), (std::vector<std::string>{"AUTOPLAY won=2 lost=0 levels=2 revives=0"}));
    EXPECT_EQ(States(r.out).at(0)["guides"], nlohmann::json::object());

    const std::map<std::string, Pref> prefs = Prefs();
    const std::pair<const char*, const char*> expected[] = {
        {"Guide_NormalGuide_CUR_GUIDE", "Normal_Finish"}, {"Guide_NormalGuide_IS_GUIDE", "0"},
        {"Guide_NormalGuide_GUIDE_IN_USE", "0"},          {"Guide_BuildGuide_CUR_GUIDE", "Build_Finish"},
        {"Guide_BuildGuide_IS_GUIDE", "0"},               {"Guide_BuildGuide_GUIDE_IN_USE", "0"},
        {"FACILITY_INFO_0_UNLOCK_STATE", "Unlock"},       {"FACILITY_INFO_1_UNLOCK_STATE", "WaitUnlock"},
        {"CUR_LEVEL", "3"},
    };
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(prefs.count(key)) << key;
        EXPECT_EQ(prefs.at(key).value, value) << key;
    }
    // Every key is one of the store's table, in the type the table gives it.
    const std::pair<std::regex, const char*> table[] = {
        {std::regex("CurLanguage|Grade|BestScore|SignInDay|GradeNum|GameTimes|ReliveTimes|UseItemID|CUR_LEVEL"), "int"},
        {std::regex("Gold|DIAMOND|OFFSET_GOLD|LastSignedTime|QVSDK_FIRST_TIME_KEY|WIN_REWARD_UNPAID"), "text"},
        {std::regex("OpenMusic|OpenVirate|IS_FIRST_GAME|(UnLockItemId|NewItemId|TaskComplete)\\d+"), "int"},
        {std::regex("ColorMapData\\d+"), "text"},
        {std::regex("Skill_\\w+_(IS_UNLOCK|LEFT_COUNT)"), "int"},
        {std::regex("Guide_(NormalGuide|BuildGuide)_(IS_GUIDE|GUIDE_IN_USE)"), "int"},
        {std::regex("Guide_(NormalGuide|BuildGuide)_CUR_GUIDE"), "text"},
        {std::regex("FACILITY_INFO_\\d+_UNLOCK_STATE"), "text"},
        {std::regex("FACILITY_INFO_\\d+_CAN_COLLECT"), "int"},
        {std::regex("FACILITY_INFO_\\d+_GAIN_TIMER"), "float"},
        {std::regex("PLAYER_AD_COUNT|PLAYER_INTERSTITIAL_AD_COUNT|AD_IS_FIRST_OPEN|REMOVE_NO_KEY"), "int"},
        {std::regex("QVSDK_COUNT_DAY_KEY|QVSDK_COUNT_MINUTE_KEY|COUNT_TEN_MINUTE_KEY"), "int"},
    };
    for (const auto& [key, pref] : prefs) {
        const char* type = nullptr;
        for (const auto& [pattern, t] : table)
            if (std::regex_match(key, pattern)) type = t;
        ASSERT_NE(type, nullptr) << "a key outside the table: " << key;
        EXPECT_EQ(pref.type, type) << key;
    }
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(prefs.count(fmt::format("FACILITY_INFO_{}_GAIN_TIMER", i))) << i;
}

TEST_F(TutorialRun, InTheCityTheHandLeadsFromThePriceSignToTheBackButton) {
    // Just after the first win: the battle's guide done, its reward in hand.
    Store({{"Guide_NormalGuide_CUR_GUIDE", "Normal_Finish"}, {"DIAMOND", "20"}});
    // Points of 540 x 960 (origin bottom-left): the main screen's city button, the city window's back
    // button, and the price sign over the first site in the city view.
    const std::string script = Script("city.txt",
                                      "wait 1\ndump\n"
                                      "tap 454 137\nwait 1.5\ndump\n"
                                      "tap 79 86\nwait 1\ndump\n"
                                      "tap 404 672\nwait 1\ndump\n"
                                      "tap 79 86\nwait 1.5\ndump\n");
    const RunResult r = Start("--headless --quiet --seed 1 --script " + script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<nlohmann::json> s = States(r.out);
    ASSERT_EQ(s.size(), 5u) << r.out;
    EXPECT_TRUE(HasWindow(s[0], "MainWindow"));
    EXPECT_EQ(s[0]["guides"], nlohmann::json({{"BuildGuide", "Build_ClickToBuild"}}));
    // In the city, the hand on the sign.
    EXPECT_EQ(s[1]["guides"], nlohmann::json({{"BuildGuide", "Build_ClickUnlock"}}));
    EXPECT_TRUE(HasWindow(s[1], "CityWindow"));
    EXPECT_TRUE(HasWindow(s[1], "GuideWindow"));
    // Back does nothing before the purchase.
    EXPECT_EQ(s[2]["guides"], s[1]["guides"]);
    EXPECT_TRUE(HasWindow(s[2], "CityWindow"));
    // Bought: the hand moves to the back button.
    EXPECT_EQ(s[3]["guides"], nlohmann::json({{"BuildGuide", "Build_ClickBack"}}));
    EXPECT_EQ(s[3]["facilities"][0]["state"], "Unlock");
    EXPECT_EQ(s[3]["currency"]["diamond"], 0.0);
    // Back ends the tutorial on the main screen.
    EXPECT_EQ(s[4]["guides"], nlohmann::json::object());
    EXPECT_FALSE(HasWindow(s[4], "CityWindow"));
    EXPECT_FALSE(HasWindow(s[4], "GuideWindow"));
    EXPECT_TRUE(HasWindow(s[4], "MainWindow"));
    EXPECT_EQ(Prefs().at("Guide_BuildGuide_CUR_GUIDE").value, "Build_Finish");
}

TEST_F(TutorialRun, ARestartInTheMiddleOfAGuideStartsItOverOrEndsIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> stored;
        nlohmann::json guides;
        bool mainWindow;  // else the first battle again
        const char* facility0;
    };
    const Case cases[] = {
        {"tap on a crate", {{"Guide_NormalGuide_CUR_GUIDE", "Normal_TipClick"}}, FRESH_GUIDES, false, "WaitUnlock"},
        {"price sign",
         {{"Guide_NormalGuide_CUR_GUIDE", "Normal_Finish"}, {"Guide_BuildGuide_CUR_GUIDE", "Build_ClickUnlock"}},
         {{"BuildGuide", "Build_ClickToBuild"}},
         true,
         "WaitUnlock"},
        // Bought already: the step at the back button counts as done.
        {"back button",
         {{"Guide_NormalGuide_CUR_GUIDE", "Normal_Finish"},
          {"Guide_BuildGuide_CUR_GUIDE", "Build_ClickBack"},
          {"FACILITY_INFO_0_UNLOCK_STATE", "Unlock"},
          {"FACILITY_INFO_1_UNLOCK_STATE", "WaitUnlock"}},
         nlohmann::json::object(),
         true,
         "Unlock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        Store(c.stored);
        const RunResult r = Start("--headless --quiet --seconds 1.5 --seed 1 --dump-state");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json s = States(r.out).at(0);
        EXPECT_EQ(s["guides"], c.guides);
        EXPECT_EQ(HasWindow(s, "MainWindow"), c.mainWindow);
        EXPECT_EQ(s["battleState"] == "Battle", !c.mainWindow);
        EXPECT_EQ(s["facilities"][0]["state"], c.facility0);
    }
    // Stored as it was normalised.
    EXPECT_EQ(Prefs().at("Guide_BuildGuide_CUR_GUIDE").value, "Build_Finish");
}

}  // namespace
}  // namespace e2e
