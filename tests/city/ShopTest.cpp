// Shop items: unlock conditions and what unlocking stores and sends, the item in use, new items, texts.
#include <string>

#include "ProgressFixture.h"
#include "city/economy/CurrencyMgr.h"
#include "city/shop/ShopItemView.h"
#include "city/shop/ShopMgr.h"
#include "data/save/LocalSave.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace citytest {
namespace {

using Journal = std::vector<Heard>;

// The three lists handed to LoadTables are the shop, sign-in and task rows, in that order. A shop
// row holds id, condition type, number and text, parted by tabs.
class ShopTest : public ProgressTest {
protected:
    // The id must be in the loaded table: EXPECT_NE records a miss but does not stop the test, and
    // the return needs a real item.
    ShopItemInfo& Item(int id) {
        ShopItemInfo* item = ShopMgr::Instance().GetItemInfo(id);
        EXPECT_NE(item, nullptr) << "item " << id;
        return *item;
    }
};

TEST_F(ShopTest, GoldItemUnlocksAtItsPriceAndSpendsNothing) {
    struct Case {
        double gold;
        UnLockItemResult result;
        ShopItemState state;
        const char* progress;
    };
    // The price is 500 in each case: one below it, exactly at it, and a fraction above it.
    // Reaching the price is enough, and the balance turns from red to green at that same point.
    const Case cases[] = {
        {499, UnLockItemResult::Fail, ShopItemState::Lock, "<color=#FF0000>499</color>/500"},
        {500, UnLockItemResult::Success, ShopItemState::CanUse, "<color=#00FF00>500</color>/500"},
        {512.5, UnLockItemResult::Success, ShopItemState::CanUse, "<color=#00FF00>512.5</color>/500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // The 500 case stores UnLockItemId1, so without a new store the 512.5 case would start
        // with its item already unlocked and never reach Success.
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        LocalSave::SetInt(ShopMgr::USE_ITEM_ID, 9);  // not this item
        LocalSave::SetDouble(CurrencyMgr::GOLD, c.gold);
        LoadTables({"1\tGold\t500\tCollect {0} gold"}, {}, {});
        Shutdown();
        Boot();
        // Cleared after Boot, so that the journal compared below holds only what the unlock itself
        // sends.
        heard.clear();

        EXPECT_EQ(Item(1).GetDesc(), "Collect 500 gold");
        EXPECT_EQ(Item(1).GetProgress(), c.progress);
        EXPECT_EQ(Item(1).TryUnLockItem(), c.result);
        EXPECT_EQ(Item(1).itemState, c.state);
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), c.gold);
        EXPECT_EQ(LocalSave::GetBool("UnLockItemId1"), c.state == ShopItemState::CanUse);
        // The two messages carry different things: the request names the item id, the success
        // message the new state. A refused item sends neither, because its own check fails before
        // the request goes out.
        const Journal expected = c.result == UnLockItemResult::Success
                                     ? Journal{{SendType::TryUnLockItem, {1}},
                                               {SendType::UnLockItemSuccess, {int(ShopItemState::CanUse)}}}
                                     : Journal{};
        EXPECT_EQ(heard, expected);
        // Once unlocked, asking again changes nothing.
        if (c.state == ShopItemState::CanUse) {
            EXPECT_EQ(Item(1).TryUnLockItem(), UnLockItemResult::Unlocked);
        }
    }
}

// The stored id decides this state ahead of the unlock flag: item 2 costs 900 and has no flag, yet
// reads InUse.
TEST_F(ShopTest, TheStoredItemInUseReadsInUseEvenIfNeverUnlocked) {
    LocalSave::SetInt(ShopMgr::USE_ITEM_ID, 2);
    LoadTables({"1\tNone\t0\tA", "2\tGold\t900\tB", "3\tNone\t0\tC"}, {}, {});
    Boot();
    EXPECT_EQ(Item(2).itemState, ShopItemState::InUse);
    EXPECT_FALSE(LocalSave::GetBool("UnLockItemId2"));
    // Not Lock, so it can never be unlocked by asking.
    EXPECT_EQ(Item(2).TryUnLockItem(), UnLockItemResult::Unlocked);
    EXPECT_EQ(Item(1).itemState, ShopItemState::Lock);

    // Choosing another item is stored and announced; the states stay until refreshed.
    heard.clear();
    ShopMgr::Instance().SetUseItemId(3);
    EXPECT_EQ(heard, (Journal{{SendType::UseItemChange, {3}}}));
    EXPECT_EQ(Item(2).itemState, ShopItemState::InUse);
    // Refresh works the state out again from what is stored. Item 2 is no longer the chosen one
    // and has no unlock flag, so it drops to Lock and not to CanUse; item 3 becomes InUse without
    // ever being unlocked.
    Item(2).Refresh();
    Item(3).Refresh();
    EXPECT_EQ(Item(2).itemState, ShopItemState::Lock);
    EXPECT_EQ(Item(3).itemState, ShopItemState::InUse);
}

// With no id stored, the item in use reads as 0, so the item with that id needs no unlocking. Item
// 1 has the same price and stays locked, which shows that the id makes the difference.
TEST_F(ShopTest, ItemZeroIsInUseOnAFirstStart) {
    LoadTables({"0\tGold\t100\tFirst", "1\tGold\t100\tSecond"}, {}, {});
    Boot();
    EXPECT_EQ(Item(0).itemState, ShopItemState::InUse);
    EXPECT_EQ(Item(1).itemState, ShopItemState::Lock);
}

// Both balances are far above the price of 10, so the refusal comes from the condition type and
// not from a lack of money.
TEST_F(ShopTest, DiamondItemNeverUnlocksAndLogsAtEveryTest) {
    LocalSave::SetDouble(CurrencyMgr::DIAMOND, 1e6);
    LocalSave::SetDouble(CurrencyMgr::GOLD, 1e6);
    LoadTables({"4\tDiamond\t10\tShiny {0}"}, {}, {});
    Boot();
    // The count below is exact, so anything logged during Boot has to go first.
    log.Clear();
    heard.clear();

    EXPECT_FALSE(Item(4).CanUnLock());
    EXPECT_EQ(Item(4).TryUnLockItem(), UnLockItemResult::Fail);
    ShopMgr::Instance().TryUnLockItem(4);
    EXPECT_EQ(Item(4).GetDesc(), "");
    EXPECT_EQ(Item(4).GetProgress(), "");
    // One line for each of the five calls above: CanUnLock, the item's TryUnLockItem, the
    // manager's TryUnLockItem, GetDesc and GetProgress. Another call on this item would raise the
    // number.
    EXPECT_EQ(log.Count("not define type:Diamond"), 5);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Condition is Fail:4"));
    EXPECT_EQ(Item(4).itemState, ShopItemState::Lock);
    EXPECT_TRUE(heard.empty());
}

// An item can be asked to unlock through its own TryUnLockItem, through the message, or through
// the manager directly. The last two skip the item's check, so the manager has to test the
// condition itself.
TEST_F(ShopTest, ManagerUnlockRequestsAreCheckedAgain) {
    LoadTables({"1\tNone\t0\tFree", "2\tGold\t50\tDear"}, {}, {});
    LocalSave::SetInt(ShopMgr::USE_ITEM_ID, 9);
    Boot();
    heard.clear();

    // A request that bypasses the item's own check still meets the condition here.
    Send::SendMsg(SendType::TryUnLockItem, {2});
    EXPECT_EQ(Item(2).itemState, ShopItemState::Lock);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Condition is Fail:2"));

    // No item has id 7: the manager logs the id and returns.
    ShopMgr::Instance().TryUnLockItem(7);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "iteminfo is null:7"));

    // Type None has no condition to meet, so the item unlocks on request, its text is returned as
    // it stands and there is no progress to show.
    EXPECT_EQ(Item(1).TryUnLockItem(), UnLockItemResult::Success);
    EXPECT_EQ(Item(1).itemState, ShopItemState::CanUse);
    EXPECT_EQ(Item(1).GetDesc(), "Free");
    EXPECT_EQ(Item(1).GetProgress(), "");
}

TEST_F(ShopTest, TaskCompletionUnlocksOnlyTheItemsNamingTheTask) {
    LocalSave::SetInt(ShopMgr::USE_ITEM_ID, 9);
    // For a Task item the number is a task id, and the {0} in its text is filled with that task's
    // target. Item 1 names task 7, whose target is 4, hence "Win 4 times" and not "Win 7 times".
    LoadTables({"1\tTask\t7\tWin {0} times", "2\tTask\t8\tOther", "3\tGold\t7\tGold seven"}, {},
               {"7\tGameTimes\t4", "8\tGameTimes\t40"});
    Boot();
    EXPECT_EQ(Item(1).GetDesc(), "Win 4 times");
    EXPECT_EQ(Item(1).GetProgress(), "<color=#FF0000>0</color>/4");
    heard.clear();

    Send::SendMsg(SendType::TaskComplete, {99});
    // The journal holds only the message just sent: no item names task 99, so no unlock follows.
    EXPECT_EQ(heard, (Journal{{SendType::TaskComplete, {99}}}));
    for (int id : {1, 2, 3}) EXPECT_EQ(Item(id).itemState, ShopItemState::Lock) << id;

    // The message alone opens the item; the counter of task 7 still stands at 0 of 4 here.
    Send::SendMsg(SendType::TaskComplete, {7});
    EXPECT_EQ(Item(1).itemState, ShopItemState::CanUse);
    EXPECT_EQ(Item(2).itemState, ShopItemState::Lock);
    EXPECT_EQ(Item(3).itemState, ShopItemState::Lock);  // a gold item priced 7 is not task 7
}

// An item is new while its state is CanUse and its NewItemId flag is not false. A flag that was
// never stored counts as new.
TEST_F(ShopTest, NewItemsAreTheUsableOnesNotYetSeen) {
    LocalSave::SetInt(ShopMgr::USE_ITEM_ID, 9);
    LoadTables({"1\tNone\t0\tA", "2\tNone\t0\tB"}, {}, {});
    Boot();
    EXPECT_FALSE(ShopMgr::Instance().HasNewItem());  // locked items are not new
    // UnLock sets the state without asking about any condition, which makes it the short way to a
    // usable item here.
    Item(2).UnLock();
    EXPECT_TRUE(Item(2).HasNewItem());
    EXPECT_TRUE(ShopMgr::Instance().HasNewItem());
    // The flag is read from the store on each question, so no Refresh is needed, unlike for the
    // state below.
    LocalSave::SetBool("NewItemId2", false);
    EXPECT_FALSE(ShopMgr::Instance().HasNewItem());
    // In use is not "can use", so not new either.
    LocalSave::SetBool("NewItemId2", true);
    ShopMgr::Instance().SetUseItemId(2);
    Item(2).Refresh();
    EXPECT_FALSE(Item(2).HasNewItem());
}

TEST_F(ShopTest, PressingAUsableEntryPutsItInUseAndItIsNewNoMore) {
    LocalSave::SetInt(ShopMgr::USE_ITEM_ID, 9);
    LoadTables({"1\tNone\t0\tA", "2\tNone\t0\tB"}, {}, {});
    Boot();
    Item(2).UnLock();
    eng::Engine engine;
    // The locked entry leaves 9 in use and its badge hidden before and after the press. The usable
    // one moves the choice from 9 to 2 and hides its badge.
    struct Case {
        int id;
        bool newBefore, newAfter;
        int inUse;
    } cases[] = {{1, false, false, 9}, {2, true, false, 2}};  // locked, then usable
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        eng::GameObject* entry = engine.scene().CreateGameObject("Entry");
        entry->AddComponent<eng::Button>();
        // The view is never handed this object: its name and its place under the entry are what
        // tie the badge to it.
        eng::GameObject* badge = engine.scene().CreateGameObject("imgNew");
        badge->transform().SetParent(&entry->transform(), false);
        ShopItemView view(*entry);
        view.SetData(&Item(c.id));
        EXPECT_EQ(badge->activeSelf(), c.newBefore);
        view.OnClick();
        EXPECT_EQ(badge->activeSelf(), c.newAfter);
        EXPECT_EQ(Item(c.id).HasNewItem(), c.newAfter);
        EXPECT_EQ(ShopMgr::Instance().UseItemId(), c.inUse);
    }
    // The default passed here is true, so a false can only come from a stored value. For item 1
    // the same default shows that no false was written.
    EXPECT_FALSE(LocalSave::GetBool("NewItemId2", true)) << "seen is kept in the store";
    EXPECT_TRUE(LocalSave::GetBool("NewItemId1", true)) << "a locked press stores nothing";
}

TEST_F(ShopTest, TheShippedEmptyCatalogueFindsNothing) {
    Boot();
    EXPECT_TRUE(ShopMgr::Instance().itemInfoList.empty());
    // Id 0 is the item in use when nothing is stored, but without a row for it there is no item to
    // return, and callers must expect null.
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(0), nullptr);
    EXPECT_FALSE(ShopMgr::Instance().HasNewItem());
}

}  // namespace
}  // namespace citytest
