/*
 * Drives the wallet through the in-memory store and the message bus, and checks both sides of each
 * change: the balance it reports and what it writes or announces. Balances come from the store at
 * Init, so a test seeds the store first and calls Init second. From Init until Clear the wallet
 * also answers collect messages. Pending gold lives beside the balance until a call, a message or
 * the automatic timer moves it over.
 */
#include <algorithm>
#include <functional>

#include "EconomyFixture.h"
#include "city/economy/CurrencyMgr.h"
#include "data/save/LocalSave.h"

namespace citytest {
namespace {

// Uses a wallet of its own instead of the shared instance, so a test can start a second one on the
// same store to play the next run.
class CurrencyTest : public EconomyTest {
protected:
    // The wallet leaves the bus before it is destroyed with the fixture. Tests that cleared it
    // themselves pass through here again, so Clear has to bear a second call.
    void TearDown() override {
        wallet.Clear();
        EconomyTest::TearDown();
    }
    CurrencyMgr wallet;
};

TEST_F(CurrencyTest, FirstStartHasAnEmptyWallet) {
    wallet.Init();
    EXPECT_EQ(wallet.Gold(), 0.0);
    EXPECT_EQ(wallet.Diamond(), 0.0);
    EXPECT_EQ(wallet.OffsetGold(), 0.0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(CurrencyTest, ChangesAreWrittenAtOnceAndAnnounced) {
    // The two numbers are the balances wanted after the change, counted from 100 gold and 50
    // diamonds.
    struct Case {
        const char* name;
        std::function<void(CurrencyMgr&)> change;
        double gold, diamond;
        SendType message;
    };
    // The amounts are exact in binary (12.5, 0.25), which is why plain equality is enough: 100 +
    // 12.5 gives 112.5 with no rounding.
    const Case cases[] = {
        {"add gold", [](CurrencyMgr& m) { m.AddCash(12.5); }, 112.5, 50, SendType::GoldChange},
        {"spend gold", [](CurrencyMgr& m) { m.MinusCash(30); }, 70, 50, SendType::GoldChange},
        {"add diamonds", [](CurrencyMgr& m) { m.AddDiamond(0.25); }, 100, 50.25, SendType::DiamondChange},
        {"spend diamonds", [](CurrencyMgr& m) { m.MinusDiamond(50); }, 100, 0, SendType::DiamondChange},
        // Spenders check first; the wallet itself lets the balance go below zero.
        {"overspend diamonds", [](CurrencyMgr& m) { m.MinusDiamond(80); }, 100, -30, SendType::DiamondChange},
        {"overspend gold", [](CurrencyMgr& m) { m.MinusCash(250); }, -150, 50, SendType::GoldChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        // Seeding has to come before Init, which is where the wallet reads its balances.
        LocalSave::SetDouble("Gold", 100);
        LocalSave::SetDouble("DIAMOND", 50);
        wallet.Init();
        // Forget what the setup announced, so the journal holds just the messages of the change.
        heard.clear();

        c.change(wallet);
        EXPECT_EQ(wallet.Gold(), c.gold);
        EXPECT_EQ(wallet.Diamond(), c.diamond);
        // One message per change and no amount in it; a listener has to ask the wallet for the new
        // balance.
        EXPECT_EQ(heard, (std::vector<Heard>{{c.message, {}}}));

        // Read back the way the next run does, from the store alone; no play leaves a balance below
        // zero, so a stored one is damaged and reads as zero.
        CurrencyMgr nextRun;
        nextRun.Init();
        // After overspending 250 of 100 gold the running wallet shows -150, while the next run
        // reads 0.
        EXPECT_EQ(nextRun.Gold(), std::max(c.gold, 0.0));
        EXPECT_EQ(nextRun.Diamond(), std::max(c.diamond, 0.0));
        // This wallet is a local, so it must stop listening before the loop body ends.
        nextRun.Clear();
    }
}

// The stored texts carry no padding: 12.5 stays "12.5" and 300 gets no decimal point. Saves
// written earlier are read by the same keys, so the key names must stay.
TEST_F(CurrencyTest, BalancesAreStoredAsPlainNumberTexts) {
    wallet.Init();
    wallet.AddCash(12.5);
    wallet.AddDiamond(300);
    EXPECT_EQ(eng::PrefStore::Current().GetString("Gold"), "12.5");
    EXPECT_EQ(eng::PrefStore::Current().GetString("DIAMOND"), "300");
    wallet.SetOffsetGold(7);
    EXPECT_EQ(eng::PrefStore::Current().GetString("OFFSET_GOLD"), "7");
}

TEST_F(CurrencyTest, PendingGoldFromAnEarlierRunIsNotLoaded) {
    LocalSave::SetDouble("OFFSET_GOLD", 40);
    LocalSave::SetDouble("Gold", 5);
    wallet.Init();
    EXPECT_EQ(wallet.OffsetGold(), 0.0);
    // Had the stored 40 been loaded, this would give 45 instead of 5.
    wallet.Collect();
    EXPECT_EQ(wallet.Gold(), 5.0);
}

TEST_F(CurrencyTest, CollectingMovesPendingGoldIntoTheWallet) {
    struct Case {
        const char* name;
        std::function<void(CurrencyMgr&)> collect;
    };
    const Case cases[] = {
        {"direct call", [](CurrencyMgr& m) { m.Collect(); }},
        {"CollectCoin message", [](CurrencyMgr&) { Send::SendMsg(SendType::CollectCoin, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        LocalSave::SetDouble("Gold", 10);
        wallet.Init();
        // Pending gold is set after Init because Init starts it at zero.
        wallet.SetOffsetGold(40);
        heard.clear();

        c.collect(wallet);
        EXPECT_EQ(wallet.Gold(), 50.0);
        EXPECT_EQ(wallet.OffsetGold(), 0.0);
        // The order matters here: the gold balance is announced first, the emptied pending amount
        // second.
        EXPECT_EQ(heard, (std::vector<Heard>{{SendType::GoldChange, {}}, {SendType::OffsetGoldChange, {}}}));
        // The default of -1 tells a stored zero from a key that was never written.
        EXPECT_EQ(LocalSave::GetDouble("OFFSET_GOLD", -1), 0.0);
    }
}

TEST_F(CurrencyTest, ClearStopsListeningAndInitTwiceCollectsOnce) {
    wallet.Init();
    wallet.Init();
    wallet.SetOffsetGold(3);
    Send::SendMsg(SendType::CollectCoin, {});
    EXPECT_EQ(wallet.Gold(), 3.0);

    wallet.Clear();
    // A cleared wallet still takes direct calls; it has just left the bus, so these 4 stay
    // pending.
    wallet.SetOffsetGold(4);
    Send::SendMsg(SendType::CollectCoin, {});
    EXPECT_EQ(wallet.Gold(), 3.0);
    EXPECT_EQ(wallet.OffsetGold(), 4.0);
}

TEST_F(CurrencyTest, AutomaticCollectionRunsOnlyWhileTheBoostIsInUse) {
    struct Case {
        const char* name;
        std::function<bool()> boost;
        std::vector<float> frames;
        double gold;
        float timerAfter;
    };
    // The period is one second. Frames of 0.5 and 0.5 reach it and pay the 8. Frames of 0.75 and
    // 0.5 overshoot to 1.25, the timer drops to 0 and not to 0.25, and the last 0.25 leaves it at
    // 0.25. Without the boost the timer does not run at all.
    const Case cases[] = {
        {"no boost hook", nullptr, {0.6f, 0.6f}, 0, 0.f},
        {"boost off", [] { return false; }, {0.6f, 0.6f}, 0, 0.f},
        {"boost on, short of the period", [] { return true; }, {0.5f, 0.25f}, 0, 0.75f},
        {"boost on, period reached", [] { return true; }, {0.5f, 0.5f}, 8, 0.f},
        {"boost on, the timer restarts from zero", [] { return true; }, {0.75f, 0.5f, 0.25f}, 8, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        // A new wallet per case starts with its timer at zero.
        CurrencyMgr m;
        m.Init();
        m.autoCollectInUse = c.boost;
        m.SetOffsetGold(8);
        for (float dt : c.frames) m.Tick(dt);
        EXPECT_EQ(m.Gold(), c.gold);
        EXPECT_FLOAT_EQ(m.autoTimer, c.timerAfter);
        m.Clear();
    }
}

}  // namespace
}  // namespace citytest
