// Each table's record type on a tiny table, its strict and lenient columns, and its lookups.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataFixture.h"
#include "data/lang/RefLanguage.h"
#include "data/tables/D2TableMgr.h"
#include "data/tables/RefBox.h"
#include "data/tables/RefFloor.h"
#include "data/tables/RefFormation.h"
#include "data/tables/RefShop.h"
#include "data/tables/RefSign.h"
#include "data/tables/RefSkill.h"
#include "data/tables/RefTask.h"
#include "data/tables/RefUnits.h"
#include "data/tables/RefWorld.h"

namespace {

class RecordTypesTest : public DataFixture {
protected:
    template <class K, class T>
    void Load(RefCache<K, T>& map, const std::string& text) {
        D2TableMgr::LoadByTable(map, D2TableMgr::LoadTableByText(TableNameOf<T>(), text, 2, 3));
    }
};

// The names are derived from the type names, so renaming a record type also changes the table name
// it stands for.
TEST_F(RecordTypesTest, TableNamesDropRefAndAreLowerCase) {
    EXPECT_EQ(TableNameOf<RefSkill>(), "skill");
    EXPECT_EQ(TableNameOf<RefBox>(), "box");
    EXPECT_EQ(TableNameOf<RefFloor>(), "floor");
    EXPECT_EQ(TableNameOf<RefFormation>(), "formation");
    EXPECT_EQ(TableNameOf<RefUnits>(), "units");
    EXPECT_EQ(TableNameOf<RefLanguage>(), "language");
}

TEST_F(RecordTypesTest, BoxRowsNeedAnExactSizeName) {
    Load(RefBox::cacheMap,
         "crates\nIndex\tBoxType\tCount\tLength\n1\tSmall\t2\t1\n2\tsmall\t9\t9\n3\tLarge\t8\t2\n4\tLarge\t99\t2\n");
    ASSERT_EQ(RefBox::cacheMap.size(), 3u);  // "small" is not a member name
    EXPECT_FALSE(RefBox::cacheMap.Find(2));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "box表第4行解析错误"));

    // The lookup goes by size and not by the key column, so it has to search the records.
    const RefBox* small = RefBox::GetRefBox(BoxType::Small);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Index, 1);
    EXPECT_EQ(small->Count, 2);
    EXPECT_EQ(small->Length, 1);
    // The first row of a size, in load order, answers for it.
    ASSERT_TRUE(RefBox::GetRefBox(BoxType::Large));
    // Rows 3 and 4 are both Large, with counts 8 and 99; getting 8 shows that the earlier row
    // wins.
    EXPECT_EQ(RefBox::GetRefBox(BoxType::Large)->Count, 8);

    // The failed row above left an error in the log, which would spoil the check that the next
    // lookup logs nothing.
    log.Clear();
    EXPECT_FALSE(RefBox::GetRefBox(BoxType::Medium));
    EXPECT_EQ(log.Entries().size(), 0u);  // quietly
}

TEST_F(RecordTypesTest, FloorRowsNeedBothNumbers) {
    Load(RefFloor::cacheMap,
         "city\nIndex\tUnlockCost\tSecondIncome\n0\t20\t0.5\n1\t60\t\n2\t1,5\t1\n3\t140\t1.5\n");
    // Row 1 has an empty income and row 2 writes its cost as "1,5", so both are dropped and only
    // keys 0 and 3 remain. A default of 0 would be worse than a missing row here, as it would pass
    // for a real price or income.
    ASSERT_EQ(RefFloor::cacheMap.size(), 2u);
    ASSERT_TRUE(RefFloor::GetRef(3));
    EXPECT_DOUBLE_EQ(RefFloor::GetRef(3)->UnlockCost, 140.0);
    EXPECT_DOUBLE_EQ(RefFloor::GetRef(3)->SecondIncome, 1.5);
    EXPECT_EQ(log.Count("floor表第4行解析错误"), 1);
    EXPECT_EQ(log.Count("floor表第5行解析错误"), 1);

    // Cleared so that the comparison below sees only the message of the lookup. Key 1 is missing
    // because its row failed to load.
    log.Clear();
    EXPECT_FALSE(RefFloor::GetRef(1));
    EXPECT_EQ(Errors(), "Not found RefFloor by index:1\n");
}

TEST_F(RecordTypesTest, FormationRowsReadTheirThreeCounts) {
    Load(RefFormation::cacheMap, "waves\nIndex\tNormalCount\tBossCount\tSiegeCount\n7\t4\t1\t0\n11\t3\t0\t1\n");
    ASSERT_TRUE(RefFormation::GetRefFormation(7));
    EXPECT_EQ(RefFormation::GetRefFormation(7)->NormalCount, 4);
    EXPECT_EQ(RefFormation::GetRefFormation(7)->BossCount, 1);
    EXPECT_EQ(RefFormation::GetRefFormation(11)->SiegeCount, 1);
    // Unlike RefFloor::GetRef, a miss here returns null without a message, so the caller has to
    // check the result.
    EXPECT_FALSE(RefFormation::GetRefFormation(1));
    EXPECT_EQ(Errors(), "");  // a missing formation is asked for quietly
}

TEST_F(RecordTypesTest, SkillRowsNeedAnExactSkillNameAndKeepTheirOrder) {
    Load(RefSkill::cacheMap,
         "skills\nIndex\tSkillType\tDefaultCount\tUnlockLevel\n5\tRefresh\t2\t4\n1\tClearOnce\t2\t2\n2\t\t2\t9\n");
    ASSERT_EQ(RefSkill::cacheMap.size(), 2u);
    // At counts by load order and not by key: position 0 holds the row with key 5 because it
    // stands first in the text, and key 1 follows it.
    EXPECT_EQ(RefSkill::cacheMap.At(0).SkillType, SkillType::Refresh);
    EXPECT_EQ(RefSkill::cacheMap.At(0).UnlockLevel, 4);
    EXPECT_EQ(RefSkill::cacheMap.At(1).Index, 1);
    EXPECT_EQ(RefSkill::cacheMap.At(1).DefaultCount, 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skill表第5行解析错误"));
}

TEST_F(RecordTypesTest, UnitsRowsReadTheirSuffix) {
    Load(RefUnits::cacheMap, "units\nUnitsID\tPart\n0\tK\n1\tM\n");
    ASSERT_TRUE(RefUnits::GetRef(1));
    EXPECT_EQ(RefUnits::GetRef(1)->Part, "M");
    EXPECT_EQ(Errors(), "");
    EXPECT_FALSE(RefUnits::GetRef(2));
    // The message appears only after the miss on key 2, as the check above found the log empty
    // following a successful lookup.
    EXPECT_EQ(Errors(), "error RefUnits key:2\n");
}

TEST_F(RecordTypesTest, UnloadedTablesReadLenientEnumsWhenGivenRows) {
    Load(RefShop::cacheMap, "shop\nItemId\tUnLockType\tParam\tDesc\n3\tgold\t500\tNeeds {0} gold\n4\tGems\t1\t\n");
    ASSERT_TRUE(RefShop::GetRef(3));
    // "gold" in lower case still finds the member Gold, since this column is read without regard
    // to case.
    EXPECT_EQ(RefShop::GetRef(3)->UnLockType, UnLockType::Gold);
    EXPECT_EQ(RefShop::GetRef(3)->Param, 500);
    EXPECT_EQ(RefShop::GetRef(3)->Desc, "Needs {0} gold");
    ASSERT_TRUE(RefShop::GetRef(4));  // an unknown name loads as None, with a message
    EXPECT_EQ(RefShop::GetRef(4)->UnLockType, UnLockType::None);
    // Exactly one message is expected: the row is kept with None, and neither "gold" nor the empty
    // Desc cell is reported.
    EXPECT_EQ(Errors(), "字段名UnLockType:填写错误 UnLockType枚举不存在Gems这个值, 将返回一个默认值\n");

    Load(RefSign::cacheMap, "sign\nDay\tRewardType\tRewardNum\n1\tITEM\t50\n");
    ASSERT_TRUE(RefSign::GetRef(1));
    EXPECT_EQ(RefSign::GetRef(1)->RewardType, RewardType::Item);
    EXPECT_EQ(RefSign::GetRef(1)->RewardNum, 50);

    Load(RefTask::cacheMap, "task\nTaskId\tTaskType\tCondition\n9\treliveTimes\t3\n");
    ASSERT_TRUE(RefTask::GetRef(9));
    EXPECT_EQ(RefTask::GetRef(9)->TaskType, TaskType::ReliveTimes);
    EXPECT_EQ(RefTask::GetRef(9)->Condition, 3);

    Load(RefWorld::cacheMap, "world\nIndex\tName\n0\tIsland\n");
    // Key 0 is an ordinary key, and the lookup returns a pointer, so a record at 0 is not mistaken
    // for a miss.
    ASSERT_TRUE(RefWorld::GetRef(0));
    EXPECT_EQ(RefWorld::GetRef(0)->Name, "Island");

    // The header names only two language columns, and the row still loads, so missing languages do
    // not cost the record.
    Load(RefLanguage::cacheMap, "lang\nKey\tCN\tZH_TW\nPlay\t开始\t開始\n");
    ASSERT_TRUE(RefLanguage::cacheMap.Find(std::string("Play")));
    EXPECT_EQ(RefLanguage::cacheMap.Find(std::string("Play"))->ZH_TW, "開始");
}

TEST_F(RecordTypesTest, NeverLoadedTablesAnswerEveryKeyWithTheirError) {
    // The lookups return pointers to different types; wrapping each one as a bool lets them share
    // one table and one loop.
    struct Lookup {
        std::function<bool()> found;
        const char* error;
    };
    // This relies on the four maps being empty at the start of the test. Each entry asks for a
    // different key, so the message must quote the key it was given.
    const Lookup lookups[] = {
        {[] { return RefShop::GetRef(1) != nullptr; }, "error RefShop key:1"},
        {[] { return RefSign::GetRef(2) != nullptr; }, "error RefSign key:2"},
        {[] { return RefTask::GetRef(3) != nullptr; }, "error RefTask key:3"},
        {[] { return RefWorld::GetRef(4) != nullptr; }, "error RefWorld key:4"},
    };
    for (const Lookup& l : lookups) {
        // Without this the messages would add up and the second comparison would already fail.
        log.Clear();
        EXPECT_FALSE(l.found());
        EXPECT_EQ(Errors(), std::string(l.error) + "\n");
    }
}

}  // namespace
