// The loop of levels through the real screens, driven only by scripted taps: a won level's next
// button, a lost level's revive by a watched ad or its replay, and leaving a lost level for the main
// screen. The level is played by tapping the free crates the state line lists.
#include "RunFixture.h"

#include <algorithm>
#include <functional>

namespace {

using namespace e2e;
using nlohmann::json;

// A later start's main screen, its start button pressed.
const std::string START = "wait 0.5\ntap-ui MainWindow Root/Bottom/btnStart\n";
const std::string REVIVE = "tap-ui ContinueWindow Root/BG/btnAds\n";
const std::string REPLAY = "tap-ui ContinueWindow Root/BG/btnRE\n";
constexpr double POLL = 0.25;

std::string Repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}
std::string Polls(int n) { return Repeat("wait " + std::to_string(POLL) + "\ndump\n", n); }
std::string Waits(int n) { return Repeat("wait " + std::to_string(POLL) + "\n", n); }

bool IsOpen(const json& s, const std::string& window) {
    const auto& open = s["openWindows"];
    return std::find(open.begin(), open.end(), window) != open.end();
}
int SlotsIn(const json& s, const char* state) {
    return static_cast<int>(std::count_if(s["slots"].begin(), s["slots"].end(), [&](const json& x) { return x["state"] == state; }));
}
int SlotsInUse(const json& s) {
    return static_cast<int>(std::count_if(s["slots"].begin(), s["slots"].end(), [](const json& x) { return x["inUse"].get<bool>(); }));
}
// What the held arrows ask of the queue after a revive: each slot's colour once per arrow, in slot order.
std::vector<int> HeldArrows(const json& s) {
    std::vector<int> out;
    for (const json& slot : s["slots"])
        if (slot["inUse"].get<bool>())
            for (int i = 0; i < slot["ammo"].get<int>(); ++i) out.push_back(slot["color"]);
    return out;
}
const json* FirstWhere(const std::vector<json>& states, const std::function<bool(const json&)>& pred) {
    for (const json& s : states)
        if (pred(s)) return &s;
    return nullptr;
}
// The moment a play's pile is in and its queue untouched: where a replay must look like the first play.
bool FreshPlay(const json& s) {
    return IsOpen(s, "BattleWindow") && s.contains("pile") && s["pile"]["createOver"].get<bool>() &&
           s["queueLength"] == s["totalLockCount"] && !s["hp"]["dead"].get<bool>();
}

class LevelLoopRunTest : public BinaryRun {
protected:
    // The run's STATE lines from a returning player's fresh save (a won level is stored, so every run
    // starts over); a run that fails is a failed test.
    std::vector<json> Play(const std::string& script, int level = 1) {
        const RunResult r = Run(script, "--quiet", level);
        EXPECT_EQ(r.err, "");
        return States(r.out);
    }
    // The same from a store at `level`, with more flags.
    RunResult Run(const std::string& script, const std::string& flags, int level) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        FinishTutorials();
        if (level > 1) eng::SqlitePrefStore(dir / "data").SetInt("CUR_LEVEL", level);
        const RunResult r = Start("--headless --seed 1 " + flags + " --script " + Script("s.qks", script));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    }
    // A copy of the shipped resources whose ad network pays its rewards `seconds` after the countdown,
    // as a platform ad may (after its screen has closed); "" for the shipped ones.
    std::string LateRewardResources(float seconds) {
        if (seconds <= 0.f) return "";
        const fs::path res = dir / "res";
        fs::remove_all(res);
        fs::copy(QK_RESOURCES_DIR, res, fs::copy_options::recursive);
        const fs::path settings = res / "SDKBundle" / "LocalServices.json";
        json s = json::parse(ReadAll(settings));
        s["adNetwork"]["rewardLateSeconds"] = seconds;
        std::ofstream(settings) << s.dump(2);
        return "--resources '" + res.string() + "'";
    }
    static int Dropped(const std::string& err, const std::string& placement) {
        int n = 0;
        for (const std::string& l : Lines(err)) n += l.find("Reward " + placement + " dropped") != std::string::npos;
        return n;
    }

    // Extends `script` with taps on the first free crate whenever an open slot is empty, until the
    // win or the continue window opens; the script given must dump nothing. Each round replays the
    // run so far (same seed, same run) and looks a few seconds ahead.
    std::string PlayOut(std::string script) {
        constexpr int AHEAD = 40;
        for (int round = 0; round < 120; ++round) {
            const std::vector<json> states = Play(script + Polls(AHEAD));
            if (states.size() != static_cast<std::size_t>(AHEAD)) {
                ADD_FAILURE() << "the run stopped early";
                return script;
            }
            bool tapped = false;
            for (int i = 0; i < AHEAD && !tapped; ++i) {
                const json& s = states[static_cast<std::size_t>(i)];
                if (IsOpen(s, "WinWindow") || IsOpen(s, "ContinueWindow")) return script + Waits(i + 1);
                if (!IsOpen(s, "BattleWindow") || !s.contains("pile")) continue;
                const json& free = s["pile"]["freeAt"];
                if (!free.empty() && SlotsInUse(s) < SlotsIn(s, "Unlock")) {
                    script += Waits(i + 1) + "tap " + std::to_string(free[0][0].get<int>()) + " " +
                              std::to_string(free[0][1].get<int>()) + "\n";
                    tapped = true;
                }
            }
            if (!tapped) script += Waits(AHEAD);
        }
        ADD_FAILURE() << "the level never ended";
        return script;
    }
};

TEST_F(LevelLoopRunTest, AWonLevelsNextButtonStartsTheNextLevel) {
    const std::string won = PlayOut(START);
    const std::vector<json> states = Play(won + "dump\nwait 1\ntap-ui WinWindow Root/BG/btnNext\n" + Polls(20));
    ASSERT_EQ(states.size(), 21u);
    const json& win = states[0];
    EXPECT_TRUE(IsOpen(win, "WinWindow")) << win.dump();
    EXPECT_EQ(win["level"], 2) << "the win window moves the level on as it opens";
    const json* next = FirstWhere(states, FreshPlay);
    ASSERT_NE(next, nullptr) << states.back().dump();
    EXPECT_EQ((*next)["openWindows"], json::array({"BattleWindow"}));
    EXPECT_EQ((*next)["level"], 2);
    EXPECT_EQ((*next)["battleState"], "Battle");
    EXPECT_EQ((*next)["hp"]["cur"], (*next)["hp"]["max"]);
    EXPECT_EQ(SlotsInUse(*next), 0);
    EXPECT_NE((*next)["demand"], win["demand"]) << "the next level's demand is computed anew";
}

TEST_F(LevelLoopRunTest, AReviveByAWatchedAdOpensASlotHalvesTheHitPointsAndAsksFirstForTheHeldColours) {
    // Nothing tapped until the castle is low, then slots filled: the fall comes with arrows held.
    const std::string lost = PlayOut(START + "wait 44\n");
    // Every frame from the tap on, so the state just before the revive is seen.
    std::vector<json> states = Play(lost + "dump\n" + REVIVE + Repeat("frames 1\ndump\n", 420));
    ASSERT_EQ(states.size(), 421u);
    const json& fall = states[0];
    ASSERT_TRUE(IsOpen(fall, "ContinueWindow")) << fall.dump();
    ASSERT_TRUE(fall["hp"]["dead"].get<bool>());

    const auto revived = std::find_if(states.begin(), states.end(), [](const json& s) { return !s["hp"]["dead"].get<bool>(); });
    ASSERT_NE(revived, states.end()) << states.back().dump();
    const json& before = *(revived - 1);
    const std::vector<int> held = HeldArrows(before);
    ASSERT_FALSE(held.empty()) << "the fixture needs arrows held at the revive: " << before.dump();
    // The ad plays to its end before anything is granted, and the game stands still meanwhile.
    EXPECT_GT((*revived)["frame"].get<int>(), fall["frame"].get<int>() + 4 * 60) << "paid before the ad ended";
    EXPECT_FALSE(IsOpen(before, "AdWindow")) << "paid while the ad still showed";
    EXPECT_LT((*revived)["time"].get<double>(), fall["time"].get<double>() + 0.5) << "game time ran during the ad";
    EXPECT_FALSE(IsOpen(*revived, "ContinueWindow"));
    EXPECT_EQ(SlotsIn(*revived, "Unlock"), SlotsIn(fall, "Unlock") + 1);
    EXPECT_EQ((*revived)["hp"]["cur"], fall["hp"]["max"].get<int>() / 2);
    const std::vector<int> queue = (*revived)["queue"];
    ASSERT_GE(queue.size(), held.size());
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.begin() + static_cast<long>(held.size())), held) << before.dump();

    // And the level is won from there.
    const std::string won = PlayOut(lost + REVIVE + "frames " + std::to_string(revived - states.begin()) + "\n");
    states = Play(won + "dump\n");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(IsOpen(states[0], "WinWindow")) << states[0].dump();
    EXPECT_EQ(states[0]["level"], 2);
}

TEST_F(LevelLoopRunTest, AReplayClosesTheOpenedSlotAgainWithFullHitPointsAndTheSameLayoutAndDemand) {
    // Untouched, the first level falls within a minute; a revive opens a slot, the second fall is
    // left by the replay.
    const std::string untouched = "wait 60\n";
    const std::vector<json> states =
        Play(START + Polls(24) + untouched + "dump\n" + REVIVE + "wait 60\ndump\n" + REPLAY + Polls(24));
    ASSERT_EQ(states.size(), 24u + 2u + 24u);
    const std::vector<json> first(states.begin(), states.begin() + 24);
    const json& fall = states[24];
    const json& secondFall = states[25];
    const std::vector<json> replay(states.begin() + 26, states.end());
    ASSERT_TRUE(IsOpen(fall, "ContinueWindow")) << fall.dump();
    ASSERT_TRUE(IsOpen(secondFall, "ContinueWindow")) << secondFall.dump();
    ASSERT_EQ(SlotsIn(secondFall, "Unlock"), SlotsIn(fall, "Unlock") + 1) << "the revive opened a slot";

    const json* before = FirstWhere(first, FreshPlay);
    const json* after = FirstWhere(replay, FreshPlay);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr) << replay.back().dump();
    EXPECT_EQ((*after)["openWindows"], json::array({"BattleWindow"}));
    EXPECT_EQ((*after)["level"], 1);
    EXPECT_EQ((*after)["hp"]["cur"], (*after)["hp"]["max"]);
    EXPECT_EQ((*after)["slots"], (*before)["slots"]) << "slots closed again";
    EXPECT_EQ((*after)["pile"]["boxes"], (*before)["pile"]["boxes"]);
    EXPECT_EQ((*after)["pile"]["freeAt"], (*before)["pile"]["freeAt"]);
    EXPECT_EQ((*after)["demand"], (*before)["demand"]);
    EXPECT_EQ((*after)["queue"], (*before)["queue"]);
}

TEST_F(LevelLoopRunTest, QuittingAFallenLevelClosesItsWindowsAndOpensTheMainScreen) {
    const std::vector<json> states =
        // The first level has no way out (its home button is hidden): the second one.
        Play(START + "wait 60\ndump\nback\nframes 2\ndump\ntap-ui QuitWindow Root/BG/btnBack\n" + Polls(16), 2);
    ASSERT_EQ(states.size(), 18u);
    EXPECT_EQ(states[0]["openWindows"], json::array({"BattleWindow", "ContinueWindow"}));
    EXPECT_EQ(states[1]["openWindows"], json::array({"BattleWindow", "ContinueWindow", "QuitWindow"}));
    EXPECT_EQ(states.back()["openWindows"], json::array({"MainWindow"}));
    EXPECT_EQ(states.back()["battleState"], "Main");
    EXPECT_FALSE(states.back().contains("pile")) << "the level's view is torn down";
}

// A reward belongs to the play and window that asked for it. The player presses the way on while the
// reward is still owed: under the ad's panel (the press goes nowhere), or after the panel closed with
// the network's reward still to come (it then finds its asker gone and is dropped).
struct OwedCase {
    const char* what;
    float lateSeconds;
    const char* waitBeforePress;  // from the ad's button to the way-on press
};
const OwedCase OWED_CASES[] = {
    {"pressed under the panel", 0.f, "frames 60\n"},
    {"pressed after the panel closed, the reward late", 3.f, "frames 420\n"},
};

TEST_F(LevelLoopRunTest, AReviveOwedWhenTheLevelIsReplayedNeverReachesTheReplay) {
    // A later start at level 3, left alone until the castle falls.
    const std::string fallen = "wait 2\ntap-ui MainWindow Root/Bottom/btnStart\nwait 48\ndump\n";
    for (const OwedCase& c : OWED_CASES) {
        SCOPED_TRACE(c.what);
        const RunResult r =
            Run(fallen + REVIVE + c.waitBeforePress + REPLAY + Polls(24), LateRewardResources(c.lateSeconds), 3);
        const std::vector<json> states = States(r.out);
        ASSERT_EQ(states.size(), 25u) << r.err;
        const json &fall = states[0], &after = states.back();
        const bool replayed = std::any_of(states.begin(), states.end(), [](const json& s) { return IsOpen(s, "WorldMaskWindow"); });
        EXPECT_EQ(replayed, c.lateSeconds > 0.f);
        ASSERT_TRUE(fall["hp"]["dead"].get<bool>()) << fall.dump();
        EXPECT_EQ(after["level"], 3);
        EXPECT_FALSE(IsOpen(after, "ContinueWindow")) << after.dump();
        if (c.lateSeconds > 0.f) {
            // The replay went ahead and starts as any replay does.
            EXPECT_EQ(after["hp"]["cur"], after["hp"]["max"]) << after.dump();
            EXPECT_EQ(SlotsIn(after, "Unlock"), SlotsIn(fall, "Unlock")) << "no slot opened on the replay";
            EXPECT_EQ(Dropped(r.err, "Revive"), 1) << r.err;
        } else {
            // The press never reached the window under the panel: the revive landed where it was asked.
            EXPECT_EQ(SlotsIn(after, "Unlock"), SlotsIn(fall, "Unlock") + 1);
            EXPECT_LE(after["hp"]["cur"].get<int>(), fall["hp"]["max"].get<int>() / 2);
            EXPECT_GT(after["hp"]["cur"].get<int>(), 0);
            EXPECT_EQ(Dropped(r.err, "Revive"), 0) << r.err;
        }
    }
}

TEST_F(LevelLoopRunTest, ADoubleRewardOwedWhenNextIsPressedIsPaidOnceOrNotAtAll) {
    const std::string won = PlayOut(START);
    // How often the screen went dark, and the diamonds at the end.
    auto transitions = [](const std::vector<json>& states) {
        int n = 0;
        bool dark = false;
        for (const json& s : states) {
            const bool now = IsOpen(s, "WorldMaskWindow");
            n += now && !dark;
            dark = now;
        }
        return n;
    };
    auto diamonds = [](const json& s) { return s["currency"]["diamond"].get<double>(); };

    // The plain next button: what one reward is worth.
    std::vector<json> plain = Play(won + "dump\ntap-ui WinWindow Root/BG/btnNext\n" + Polls(32));
    ASSERT_EQ(plain.size(), 33u);
    const double reward = diamonds(plain.back()) - diamonds(plain.front());
    ASSERT_GT(reward, 0.0);
    EXPECT_EQ(transitions(plain), 1);

    for (const OwedCase& c : OWED_CASES) {
        SCOPED_TRACE(c.what);
        const RunResult r = Run(won + "dump\ntap-ui WinWindow Root/BG/btnAD\n" + c.waitBeforePress +
                                    "tap-ui WinWindow Root/BG/btnNext\n" + Polls(48),
                                LateRewardResources(c.lateSeconds), 1);
        const std::vector<json> states = States(r.out);
        ASSERT_EQ(states.size(), 49u) << r.err;
        const json& last = states.back();
        EXPECT_EQ(transitions(states), 1) << "the next level is built once";
        EXPECT_EQ(last["openWindows"], json::array({"BattleWindow"})) << last.dump();
        EXPECT_EQ(last["level"], 2);
        if (c.lateSeconds > 0.f) {
            EXPECT_DOUBLE_EQ(diamonds(last) - diamonds(states.front()), reward) << "next pays once, the late x2 nothing";
            EXPECT_EQ(Dropped(r.err, "DoubleReward"), 1) << r.err;
        } else {
            EXPECT_DOUBLE_EQ(diamonds(last) - diamonds(states.front()), 2 * reward) << "the x2 alone pays";
            EXPECT_EQ(Dropped(r.err, "DoubleReward"), 0) << r.err;
        }
    }
}

}  // namespace
