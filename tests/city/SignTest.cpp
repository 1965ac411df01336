// Daily sign-in: which day is claimable on which date, what a claim stores, sends and pays.
#include <chrono>

#include "ProgressFixture.h"
#include "city/economy/CurrencyMgr.h"
#include "city/sign/SignMgr.h"
#include "data/save/LocalSave.h"

namespace citytest {
namespace {

using Journal = std::vector<Heard>;
using std::chrono::days;

const std::vector<std::string> WEEK_AND_A_DAY = {"1\tCoin\t10", "2\tCoin\t20", "3\tCoin\t30", "4\tItem\t40",
                                                 "5\tCoin\t50", "6\tCoin\t60", "7\tCoin\t70", "8\tCoin\t80"};

class SignTest : public ProgressTest {
protected:
    SignMgr& mgr() { return SignMgr::Instance(); }
    // The state of every day in table order.
    std::vector<SignState> States() {
        std::vector<SignState> out;
        for (const auto& info : mgr().signInfoList) out.push_back(info->signState);
        return out;
    }
    static std::vector<SignState> Row(int signedDays, int claimable, int total = 8) {
        std::vector<SignState> out;
        for (int d = 1; d <= total; ++d)
            out.push_back(d <= signedDays ? SignState::Signed : d == claimable ? SignState::CanSign : SignState::SignLock);
        return out;
    }
};

TEST_F(SignTest, AFirstRunCanClaimDayOneOnly) {
    LoadTables({}, WEEK_AND_A_DAY, {});
    Boot();
    EXPECT_EQ(mgr().SignDay(), 0);
    EXPECT_EQ(mgr().LastSignedTime(), std::chrono::local_seconds(today - days(1)));
    EXPECT_EQ(mgr().dayInterval, 1);
    EXPECT_EQ(States(), Row(0, 1));
    EXPECT_TRUE(mgr().HasCanSign());
}

TEST_F(SignTest, AClaimStoresTheDayAndTheDateSendsAndPays) {
    LocalSave::SetDouble(CurrencyMgr::GOLD, 5);
    LoadTables({}, WEEK_AND_A_DAY, {});
    Boot();
    heard.clear();

    mgr().TrySign(1);
    EXPECT_EQ(heard, (Journal{{SendType::TaskValueChange, {int(TaskType::SignInDay)}},
                              {SendType::SignDayChange, {1}},
                              {SendType::GoldChange, {}}}));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 15);
    EXPECT_EQ(LocalSave::GetInt("SignInDay"), 1);
    EXPECT_EQ(LocalSave::GetString("LastSignedTime"), "12/26/2026 12:00:00 AM");
    EXPECT_EQ(mgr().dayInterval, 0);
    EXPECT_EQ(States(), Row(1, 0));

    // Nothing more today, whichever day is asked for.
    heard.clear();
    for (int day : {1, 2, 3}) mgr().TrySign(day);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(mgr().HasCanSign());

    // Tomorrow the next day opens, in a later run as in this one.
    today += days(1);
    EXPECT_TRUE(mgr().HasCanSign());
    EXPECT_EQ(States(), Row(1, 2));
    Shutdown();
    Boot();
    EXPECT_EQ(States(), Row(1, 2));
    mgr().TrySign(2);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 35);
    EXPECT_EQ(States(), Row(2, 0));
}

TEST_F(SignTest, TimeAwayOpensOnlyTheNextDayInSequence) {
    struct Case {
        const char* name;
        int signedDays;
        int daysAway;  // from the last claim to today
        int claimable;
    };
    const Case cases[] = {
        {"same day", 1, 0, 0},
        {"next day", 1, 1, 2},
        {"a week away", 1, 7, 2},  // not day 8: missed days are not skipped
        {"a year away", 3, 365, 4},
        {"the last day claimed", 8, 3, 0},
    };
    LoadTables({}, WEEK_AND_A_DAY, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        LocalSave::SetInt("SignInDay", c.signedDays);
        LocalSave::SetDateTime("LastSignedTime", std::chrono::local_seconds(today - days(c.daysAway)));
        Shutdown();
        Boot();
        EXPECT_EQ(mgr().dayInterval, c.daysAway);
        EXPECT_EQ(States(), Row(c.signedDays, c.claimable));
        // Claims out of sequence are refused.
        heard.clear();
        mgr().TrySign(c.signedDays + 2);
        EXPECT_TRUE(heard.empty());
    }
}

// The stored claim lies after today when the device's clock went back: that counts as a claim
// today, so the next day opens tomorrow, never only when the clock reaches the stored date.
TEST_F(SignTest, AClaimDatedInTheFutureCountsAsToday) {
    struct Case {
        const char* name;
        int daysAhead;  // of the stored claim, from today
        int claimableToday;
    };
    const Case cases[] = {
        {"yesterday", -1, 3},
        {"today", 0, 0},
        {"tomorrow", 1, 0},
        {"a week ahead", 7, 0},
    };
    LoadTables({}, WEEK_AND_A_DAY, {});
    const auto start = today;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        today = start;
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        LocalSave::SetInt("SignInDay", 2);
        LocalSave::SetDateTime("LastSignedTime", std::chrono::local_seconds(today + days(c.daysAhead)));
        Shutdown();
        Boot();
        EXPECT_EQ(mgr().dayInterval, std::max(0, -c.daysAhead));
        EXPECT_EQ(States(), Row(2, c.claimableToday));
        mgr().TrySign(3);
        EXPECT_EQ(mgr().SignDay(), c.claimableToday ? 3 : 2);
        // Tomorrow the next day in sequence opens, in a later run as in this one.
        today += days(1);
        Shutdown();
        Boot();
        EXPECT_EQ(States(), Row(mgr().SignDay(), mgr().SignDay() + 1));
        EXPECT_TRUE(mgr().HasCanSign());
    }
    today = start;
}

TEST_F(SignTest, AClaimAfterMidnightStillCountsTheWholeDays) {
    LoadTables({}, WEEK_AND_A_DAY, {});
    LocalSave::SetInt("SignInDay", 1);
    // A time of day in the stored text (an earlier build's) cuts towards zero: 23 hours is no day.
    LocalSave::SetString("LastSignedTime", "12/25/2026 1:00:00 AM");
    Boot();
    EXPECT_EQ(mgr().dayInterval, 0);
    EXPECT_EQ(States(), Row(1, 0));
}

TEST_F(SignTest, AnUnknownDayIsRefusedWithAnError) {
    Boot();  // the shipped empty calendar
    mgr().TrySign(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "signInfo is null:1"));
    EXPECT_FALSE(mgr().HasCanSign());
    EXPECT_EQ(mgr().SignDay(), 0);
}

}  // namespace
}  // namespace citytest
