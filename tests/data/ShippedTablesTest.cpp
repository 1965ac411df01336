// The tables the game ships: they load cleanly and hold what the rest of the game relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "data/tables/D2TableMgr.h"
#include "data/tables/RefBox.h"
#include "data/tables/RefDataMgr.h"
#include "data/tables/RefFloor.h"
#include "data/tables/RefFormation.h"
#include "data/tables/RefSkill.h"
#include "data/tables/RefUnits.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace {

class ShippedTablesTest : public DataFixture {
protected:
    // The tables must be in the scratch root before InitBasic, which loads them from there. The
    // log capture is a fixture member and is already running, so messages from this load can be
    // checked in the tests.
    void SetUp() override {
        DataFixture::SetUp();
        CopyShippedTables();
        RefDataMgr::Instance().InitBasic();
    }
};

TEST_F(ShippedTablesTest, LoadWithoutAnyMessage) {
    // Nothing is loaded in the test itself; these are the messages gathered during SetUp.
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
}

TEST_F(ShippedTablesTest, EveryCrateSizeHasArrows) {
    for (BoxType type : {BoxType::Small, BoxType::Medium, BoxType::Large}) {
        const RefBox* box = RefBox::GetRefBox(type);
        // An ASSERT, because the next line reads through the pointer; it ends the whole test, and
        // the number printed tells which size is missing.
        ASSERT_TRUE(box) << static_cast<int>(type);
        EXPECT_GT(box->Count, 0);
    }
    // Bigger crates hold more: the deeper, richer layers are the ones with big crates.
    EXPECT_LT(RefBox::GetRefBox(BoxType::Small)->Count, RefBox::GetRefBox(BoxType::Medium)->Count);
    // With the line above this gives a strict order, so two sizes with equal counts fail as well.
    EXPECT_LT(RefBox::GetRefBox(BoxType::Medium)->Count, RefBox::GetRefBox(BoxType::Large)->Count);
}

TEST_F(ShippedTablesTest, FacilitiesZeroToFourteenGetDearerAndRicher) {
    // Null only for facility 0, which has nothing before it, so the comparisons start with 1
    // against 0. Keeping a pointer is fine because nothing is loaded during the loop.
    const RefFloor* previous = nullptr;
    for (int i = 0; i < 15; ++i) {
        const RefFloor* floor = RefFloor::GetRef(i);
        ASSERT_TRUE(floor) << i;
        EXPECT_GT(floor->SecondIncome, 0.0) << i;
        if (previous) {
            // Strictly greater: two facilities in a row with the same price fail.
            EXPECT_GT(floor->UnlockCost, previous->UnlockCost) << i;
            EXPECT_GT(floor->SecondIncome, previous->SecondIncome) << i;
        }
        previous = floor;
    }
    // The tutorial's purchase follows the first won level, which pays 20 diamonds.
    EXPECT_LE(RefFloor::GetRef(0)->UnlockCost, 20.0);
}

TEST_F(ShippedTablesTest, FormationsOneToFourteenBringABossOrATowerButNeverBoth) {
    // These count rows, not units: a comparison adds 0 or 1, so a row with BossCount 3 adds 1 to
    // bosses.
    int bosses = 0, towers = 0;
    for (int i = 1; i <= 14; ++i) {
        const RefFormation* f = RefFormation::GetRefFormation(i);
        ASSERT_TRUE(f) << i;
        EXPECT_GT(f->NormalCount, 0) << i;
        EXPECT_FALSE(f->BossCount > 0 && f->SiegeCount > 0) << i;
        bosses += f->BossCount > 0;
        towers += f->SiegeCount > 0;
    }
    // Ensures that both kinds occur among the fourteen rows, which the check of single rows cannot
    // show.
    EXPECT_GT(bosses, 0);
    EXPECT_GT(towers, 0);
}

// The formation scene objects are built for these rows: their kind and their marker points must fit.
TEST_F(ShippedTablesTest, FormationSceneObjectsFitTheirRows) {
    for (int i = 1; i <= 14; ++i) {
        const RefFormation* f = RefFormation::GetRefFormation(i);
        ASSERT_TRUE(f) << i;
        // The scene objects are read from the project's resource folder, since the scratch root
        // was given only the tables.
        const auto file = std::filesystem::path(QK_RESOURCES_DIR) / "Prefab" / "Enemy" / "Formation" /
                          ("Formation_" + std::to_string(i) + ".prefab.json");
        const auto text = eng::ReadFileText(file);
        ASSERT_TRUE(text) << file;
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object and so fails the next check with the file name.
        const eng::Json prefab = eng::Json::parse(*text, nullptr, false);
        ASSERT_TRUE(prefab.is_object()) << file;

        std::set<std::string> kinds;
        for (const eng::Json& c : prefab.value("components", eng::Json::array())) kinds.insert(c.value("type", ""));
        // Maps the name of each direct child to the number of its own children, which are the
        // marker points of that group.
        std::map<std::string, std::size_t> points;
        for (const eng::Json& child : prefab.value("children", eng::Json::array()))
            points[child.value("name", "")] = child.value("children", eng::Json::array()).size();

        // A boss takes precedence, and a row with neither count above zero is treated as a boss
        // formation. BossCount 0 with SiegeCount 1 gives siege.
        const bool siege = f->BossCount <= 0 && f->SiegeCount > 0;
        EXPECT_TRUE(kinds.count(siege ? "SiegeFormationProxy" : "BossFormationProxy")) << i;
        EXPECT_TRUE(points.count(siege ? "Siege" : "Boss")) << i;
        // Indexing a missing group inserts it with size 0, so an absent "Normal" fails here as
        // having no points. A row with NormalCount 4 needs at least four of them.
        EXPECT_GE(points["Normal"], static_cast<std::size_t>(f->NormalCount)) << i;
        EXPECT_GE(points["Extra"], 3u) << i;  // room for the soldiers that stand in for a boss or tower
        EXPECT_TRUE(points.count("EnemyRoot")) << i;
    }
}

TEST_F(ShippedTablesTest, UnitSuffixesAreNumberedFromZeroAndDistinct) {
    ASSERT_GE(RefUnits::cacheMap.size(), 4u);
    std::set<std::string> parts;
    for (std::size_t i = 0; i < RefUnits::cacheMap.size(); ++i) {
        // Keys 0 to size minus 1 are each looked up, so finding them all proves there is no gap
        // and no key outside that range.
        const RefUnits* u = RefUnits::GetRef(static_cast<int>(i));
        ASSERT_TRUE(u) << i;
        EXPECT_FALSE(u->Part.empty()) << i;
        parts.insert(u->Part);
    }
    // The set drops duplicates, so a suffix used twice makes it smaller than the table.
    EXPECT_EQ(parts.size(), RefUnits::cacheMap.size());
    EXPECT_EQ(RefUnits::GetRef(0)->Part, "K");
}

TEST_F(ShippedTablesTest, BothSkillsAreListedAndUnlockAfterTheTutorial) {
    ASSERT_EQ(RefSkill::cacheMap.size(), 2u);
    std::set<SkillType> types;
    for (const RefSkill& s : RefSkill::cacheMap) {
        types.insert(s.SkillType);
        EXPECT_GE(s.UnlockLevel, 2);
    }
    // Two records and two distinct types mean that neither skill is listed twice.
    EXPECT_EQ(types.size(), 2u);
}

TEST_F(ShippedTablesTest, TablesThatAreNotLoadedStillNameEveryColumnOfTheirRecords) {
    struct Schema {
        const char* table;
        std::vector<std::string> columns;
    };
    // The column lists must follow the fields the record types read. The language table has its
    // key and 14 language columns; English has none, as its texts are the keys.
    const Schema schemas[] = {
        {"shop", {"ItemId", "UnLockType", "Param", "Desc"}},
        {"sign", {"Day", "RewardType", "RewardNum"}},
        {"task", {"TaskId", "TaskType", "Condition"}},
        {"world", {"Index", "Name"}},
        {"language",
         {"Key", "CN", "DE", "ES", "FR", "ID", "IT", "JA", "KO", "PT", "RU", "TH", "TR", "VI", "ZH_TW"}},
    };
    for (const Schema& s : schemas) {
        auto text = eng::Resources::LoadText(std::string("refdata/") + s.table);
        ASSERT_TRUE(text) << s.table;
        // A probe row shows which fields the header declares.
        const ParsedTable parsed = D2TableMgr::LoadTableByText(s.table, *text + "\nprobe\t\n", 2, 3);
        // The added row starts with a line break in case the text does not end with one, and it is
        // found by its first cell.
        const TableRow* probe = parsed.Find("probe");
        ASSERT_TRUE(probe) << s.table;
        // The count catches extra columns and the loop below catches missing or misspelt ones;
        // neither check would be enough alone.
        EXPECT_EQ(probe->FieldCount(), s.columns.size()) << s.table;
        for (const std::string& column : s.columns) EXPECT_TRUE(probe->Has(column)) << s.table << " " << column;
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
