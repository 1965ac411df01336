// The table text format: line numbering, blank and empty lines, carriage returns, short rows and keys.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "data/tables/D2TableMgr.h"
#include "data/tables/RefUnits.h"

namespace {

struct ExpectedRow {
    std::string key;
    std::map<std::string, std::string> cells;
};

struct FormatCase {
    const char* name;
    std::string text;
    std::vector<ExpectedRow> rows;
    std::vector<std::string> errors;  // exact texts, in order
};

// Has to stay above FORMAT_CASES, which copies it while this file's globals are initialised in
// order of definition.
const std::vector<ExpectedRow> TWO_ROWS = {{"1", {{"A", "1"}, {"B", "x"}}}, {"2", {{"A", "2"}, {"B", "y"}}}};

const FormatCase FORMAT_CASES[] = {
    {"plain", "about\nA\tB\n1\tx\n2\ty", TWO_ROWS, {}},
    {"empty lines are no lines", "\nabout\n\n\nA\tB\n1\tx\n\n2\ty\n\n", TWO_ROWS, {}},
    {"carriage returns", "about\r\nA\tB\r\n1\tx\r\n2\ty\r\n", TWO_ROWS, {}},
    {"short row reads empty cells", "about\nA\tB\tC\n1\tx", {{"1", {{"A", "1"}, {"B", "x"}, {"C", ""}}}}, {}},
    {"extra cells are ignored", "about\nA\tB\n1\tx\tgone\tgone", {{"1", {{"A", "1"}, {"B", "x"}}}}, {}},
    {"cells and field names trimmed, key as written", "about\n A \t B \n k \t v ",
     {{" k ", {{"A", "k"}, {"B", "v"}}}}, {}},
    {"a repeated field name reads its last cell", "about\nA\tA\n1\tx", {{"1", {{"A", "x"}}}}, {}},
    {"single-field table takes one-cell rows", "about\nA\n1\n2", {{"1", {{"A", "1"}}}, {"2", {{"A", "2"}}}}, {}},
    {"one-cell row is dropped", "about\nA\tB\n1\tx\nlonely\n2\ty", TWO_ROWS, {"这是一个空行,表:t , 行:4"}},
    {"blank lines count in the numbering", "about\nA\tB\n1\tx\n \t \r\nlonely\n2\ty", TWO_ROWS,
     {"这是一个空行,表:t , 行:5"}},
    {"duplicate key keeps the first row", "about\nA\tB\n1\tx\n1\tz\n2\ty", TWO_ROWS,
     {"ParseTable duplicate row key, name:t, key:1, line:4"}},
    {"blank line before the field names moves them into the data", "about\n   \nA\tB\n1\tx", {},
     {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
    {"no text", "", {}, {}},
    {"line feeds only", "\n\n\n", {}, {}},
    {"description only", "about", {}, {}},
};

class TableFormatTest : public DataFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TableFormatTest, ParsesRowsAndReportsBadLines) {
    const FormatCase& c = GetParam();
    const ParsedTable table = D2TableMgr::LoadTableByText("t", c.text, 2, 3);

    ASSERT_EQ(table.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const ExpectedRow& want = c.rows[i];
        EXPECT_EQ(table[i].first, want.key) << "row " << i;
        // Only the fields a case lists are looked up, so an empty cell is checked just where it is
        // listed, like C in the short row.
        for (const auto& [field, value] : want.cells) {
            const std::string* cell = table[i].second.Find(field);
            ASSERT_TRUE(cell) << "row " << i << " field " << field;
            EXPECT_EQ(*cell, value) << "row " << i << " field " << field;
        }
    }
    // Error entries must match in number, order and wording, so a case that lists none also
    // requires that none was logged.
    std::vector<std::string> errors;
    for (const eng::LogEntry& e : log.Entries())
        if (e.level == eng::LogLevel::Error) errors.push_back(e.text);
    EXPECT_EQ(errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Texts, TableFormatTest, ::testing::ValuesIn(FORMAT_CASES),
                         [](const auto& info) {
                             // gtest wants unique names of letters, digits and underscores, so two
                             // case names must not differ in punctuation or spaces alone.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

class RecordLoadTest : public DataFixture {};

TEST_F(RecordLoadTest, RecordsAreNumberedFromThreeInAcceptedRowOrder) {
    // The dropped one-cell row and the blank line take no number among the records.
    const ParsedTable table = D2TableMgr::LoadTableByText("units", "about\nUnitsID\tPart\n0\tK\nlonely\n\n \n1\tM\n", 2, 3);
    ASSERT_TRUE(D2TableMgr::LoadByTable(RefUnits::cacheMap, table));
    ASSERT_EQ(RefUnits::cacheMap.size(), 2u);
    EXPECT_EQ(RefUnits::cacheMap.At(0).line, 3);
    EXPECT_EQ(RefUnits::cacheMap.At(1).line, 4);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "LoadTable:<units> end !!! cnt:2"));
}

TEST_F(RecordLoadTest, CarriageReturnTableLoadsLikeALineFeedOne) {
    const std::string lf = "about\nUnitsID\tPart\n0\tK\n1\tM\n";
    std::string crlf;
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

    D2TableMgr::LoadByTable(RefUnits::cacheMap, D2TableMgr::LoadTableByText("units", crlf, 2, 3));
    ASSERT_EQ(RefUnits::cacheMap.size(), 2u);
    EXPECT_EQ(RefUnits::cacheMap.Find(1)->Part, "M");
    EXPECT_EQ(Errors(), "");
}

// The second text holds key 0 alone, with Part changed from K to k. Key 1 must survive with M, so
// loading merges into the map and does not clear it first.
TEST_F(RecordLoadTest, ReloadReplacesRecordsKeyByKeyAndKeepsTheOthers) {
    D2TableMgr::LoadByTable(RefUnits::cacheMap, D2TableMgr::LoadTableByText("units", "a\nUnitsID\tPart\n0\tK\n1\tM", 2, 3));
    const RefUnits* first = RefUnits::cacheMap.Find(0);
    D2TableMgr::LoadByTable(RefUnits::cacheMap, D2TableMgr::LoadTableByText("units", "a\nUnitsID\tPart\n0\tk", 2, 3));
    ASSERT_EQ(RefUnits::cacheMap.size(), 2u);
    EXPECT_EQ(RefUnits::cacheMap.Find(0), first);  // updated in place: pointers held by callers stay valid
    EXPECT_EQ(first->Part, "k");
    EXPECT_EQ(RefUnits::cacheMap.Find(1)->Part, "M");
}

TEST_F(RecordLoadTest, MissingResourceParsesAsAnEmptyTable) {
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
}

}  // namespace
