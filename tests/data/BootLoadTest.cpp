// The start-up load of the five tables as a routine, with shipped, missing and slow tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "data/lang/RefLanguage.h"
#include "data/tables/RefBox.h"
#include "data/tables/RefDataMgr.h"
#include "data/tables/RefFloor.h"
#include "data/tables/RefFormation.h"
#include "data/tables/RefShop.h"
#include "data/tables/RefSign.h"
#include "data/tables/RefSkill.h"
#include "data/tables/RefTask.h"
#include "data/tables/RefUnits.h"
#include "data/tables/RefWorld.h"
#include "engine/core/Engine.h"
#include "frame/FrameHooks.h"
#include "frame/boot/DataFault.h"
#include "frame/ToolMgr.h"

namespace fs = std::filesystem;

namespace {

class BootLoadTest : public DataFixture {
protected:
    // Returns the Info entries in the order they were logged, so a whole start-up can be compared
    // line by line.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        for (const eng::LogEntry& e : log.Entries())
            if (e.level == eng::LogLevel::Info) out.push_back(e.text);
        return out;
    }
    eng::Engine engine;
};

TEST_F(BootLoadTest, LoadsTheFiveTablesInOrderBetweenStartAndEnd) {
    CopyShippedTables();
    // Start runs the routine up to its first wait before it returns. With nothing pending there is
    // no wait, and a finished routine gives an empty handle.
    const eng::RoutineHandle h = eng::Engine::Routines().Start(nullptr, RefDataMgr::Instance().Init());
    EXPECT_FALSE(h);  // every table is at hand, so the routine ends in its first step

    // The counts are read from the loaded maps and not written out, so rows can be added to the
    // shipped tables without touching this test. The order of the tables is fixed.
    const std::vector<std::string> expected = {
        "RefDataMgr Init Start!!!",
        "LoadTable:<skill> end !!! cnt:" + std::to_string(RefSkill::cacheMap.size()),
        "LoadTable:<box> end !!! cnt:" + std::to_string(RefBox::cacheMap.size()),
        "LoadTable:<floor> end !!! cnt:" + std::to_string(RefFloor::cacheMap.size()),
        "LoadTable:<formation> end !!! cnt:" + std::to_string(RefFormation::cacheMap.size()),
        "LoadTable:<units> end !!! cnt:" + std::to_string(RefUnits::cacheMap.size()),
        "RefDataMgr Init End!!!",
    };
    EXPECT_EQ(InfoLines(), expected);
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
    // Every load that was counted in has been counted out again; a remainder would keep a later
    // Init waiting.
    EXPECT_EQ(BaseRefDataMgr::pendings, 0);

    // The schemas without a shipped load stay empty.
    EXPECT_TRUE(RefShop::cacheMap.empty());
    EXPECT_TRUE(RefSign::cacheMap.empty());
    EXPECT_TRUE(RefTask::cacheMap.empty());
    EXPECT_TRUE(RefWorld::cacheMap.empty());
    EXPECT_TRUE(RefLanguage::cacheMap.empty());
}

TEST_F(BootLoadTest, AMissingTableIsReportedAndTheOthersStillLoad) {
    CopyShippedTables();
    fs::remove(root / "refdata" / "floor.txt");
    eng::Engine::Routines().Start(nullptr, RefDataMgr::Instance().Init());

    // This is the only error: a table that is not there is reported by the loader and not a second
    // time as damaged data. The end line still appears, with a count of 0.
    EXPECT_EQ(Errors(), "Failed Load_RefData from refdata/floor\n");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "LoadTable:<floor> end !!! cnt:0"));
    EXPECT_TRUE(RefFloor::cacheMap.empty());
    EXPECT_FALSE(RefUnits::cacheMap.empty());
    EXPECT_EQ(InfoLines().back(), "RefDataMgr Init End!!!");
}

TEST_F(BootLoadTest, NoTablesAtAllStillEndsTheRoutine) {
    const eng::RoutineHandle h = eng::Engine::Routines().Start(nullptr, RefDataMgr::Instance().Init());
    EXPECT_FALSE(h);
    // One error for each of the five tables, and the routine still runs through to its end.
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 5);
    EXPECT_EQ(InfoLines().back(), "RefDataMgr Init End!!!");
}

// Tables that load but cannot make a level: each is reported once as damaged data, so the run
// stops instead of idling; whole tables report nothing.
TEST_F(BootLoadTest, TablesThatCannotMakeALevelAreReportedAsDamagedData) {
    // A null fault means that nothing may be reported. Otherwise it is the beginning of the one
    // expected line.
    struct Case {
        const char* file;
        std::string text;  // replaces the shipped table; empty: keep it
        const char* fault;
    };
    // The first line is a comment and the second names the columns; rows start with the third.
    const std::string header = "comment\nIndex\tNormalCount\tBossCount\tSiegeCount\n";
    // In the second case row 1 is whole and row 2 is cut short but still counts, so the missing
    // rows run from 3 to 14. In the fifth case Medium has no row and Large has a count of 0, so
    // both are named as having no arrows.
    const Case cases[] = {
        {"formation.txt", "", nullptr},
        {"formation.txt", header + "1\t5\t0\t0\n2\t6", "Table formation is damaged: rows 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 are missing"},
        {"formation.txt", header, "Table formation is damaged: no rows could be read"},
        {"box.txt", std::string("\x8f\x01\xfe\tz\n\n\x7f\t\t\n", 12), "Table box is damaged: no rows could be read"},
        {"box.txt", "comment\nIndex\tBoxType\tCount\tLength\n1\tSmall\t3\t1\n2\tLarge\t0\t3\n",
         "Table box is damaged: no arrows for crate size Medium, Large"},
        {"units.txt", "comment\nIndex\tPart\n", "Table units is damaged: no rows could be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        // Tables, faults and the resource cache outlive a case. All are emptied and the shipped
        // files copied afresh, so that only the file replaced below differs and the fault count
        // starts from zero.
        RefDataMgr::ClearAll();
        DataFault::Clear();
        fs::remove_all(root / "refdata");
        eng::Resources::ClearCache();
        CopyShippedTables();
        if (!c.text.empty()) WriteResource(std::string("refdata/") + c.file, c.text);
        eng::Engine::Routines().Start(nullptr, RefDataMgr::Instance().Init());
        if (!c.fault) {
            EXPECT_TRUE(DataFault::Lines().empty());
            continue;
        }
        // An ASSERT, because the next line reads the first element. It also holds each damaged
        // table to a single report.
        ASSERT_EQ(DataFault::Lines().size(), 1u);
        // A search that may match only at position 0, which makes it a test for the beginning; the
        // rest of the line is left open.
        EXPECT_EQ(DataFault::Lines()[0].rfind(c.fault, 0), 0u) << DataFault::Lines()[0];
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.fault));
    }
    // The fixture's TearDown clears the tables but not the faults, so they are removed here before
    // another test runs.
    DataFault::Clear();
}

TEST_F(BootLoadTest, WaitsFrameByFrameWhileAnotherLoadIsPending) {
    CopyShippedTables();
    // The counter is shared by all loads, so raising it by hand looks to the routine like a load
    // that has not finished. It must be set before Start, which already runs the first step.
    BaseRefDataMgr::pendings = 1;  // a load started elsewhere and not finished yet
    const eng::RoutineHandle h = eng::Engine::Routines().Start(nullptr, RefDataMgr::Instance().Init());
    ASSERT_TRUE(h);
    // Three frames pass and no further table is read: the routine checks the counter each time and
    // goes back to waiting.
    for (int i = 0; i < 3; ++i) engine.Frame(1.f / 60.f);
    EXPECT_TRUE(eng::Engine::Routines().IsRunning(h));
    EXPECT_FALSE(RefSkill::cacheMap.empty());  // the first table is in; the next waits its turn
    EXPECT_TRUE(RefBox::cacheMap.empty());

    BaseRefDataMgr::pendings = 0;
    // One frame is enough for the remaining four tables, since none of them leaves a load pending.
    engine.Frame(1.f / 60.f);
    EXPECT_FALSE(eng::Engine::Routines().IsRunning(h));
    EXPECT_FALSE(RefUnits::cacheMap.empty());
    EXPECT_EQ(InfoLines().back(), "RefDataMgr Init End!!!");
}

TEST_F(BootLoadTest, LoadingAtOnceAnnouncesEveryTable) {
    CopyShippedTables();
    RefDataMgr::Instance().InitBasic();
    const std::vector<std::string> lines = InfoLines();
    // Two lines for each of the five tables, start and end, with no Init lines around them. The
    // start of the fifth table, units, is therefore at index 8.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "LoadTable:<skill> start ...");
    EXPECT_EQ(lines[8], "LoadTable:<units> start ...");
    EXPECT_EQ(BaseRefDataMgr::pendings, 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BootLoadTest, TheNumberFormatterGetsTheUnitSuffixes) {
    // Each row stands for one more factor of 1000: 1500 gives 1.5 with row 0, and 2500000 gives
    // 2.5 with row 1. 3e9 would reach row 2, the last, so it is printed as 3 without its B.
    WriteResource("refdata/units.txt", "units\nUnitsID\tPart\n0\tK\n1\tM\n2\tB\n");
    eng::Engine::Routines().Start(nullptr, RefDataMgr::Instance().Init());
    FrameHooks::Get().unitRows.Swap(&RefDataMgr::UnitRows);  // as the game's wiring does
    FrameHooks::Get().unitPart.Swap(&RefDataMgr::UnitPart);
    const ToolMgr& tool = ToolMgr::Instance();
    EXPECT_EQ(tool.ACNum(1500), "1.5K");
    EXPECT_EQ(tool.ACNum(2500000), "2.5M");
    EXPECT_EQ(tool.ACNum(3e9), "3");  // the last row is never used as a suffix
}

}  // namespace
