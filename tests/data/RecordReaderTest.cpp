// The typed cell readers of a record, the value conversion of list cells, and failing rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "data/tables/D2TableMgr.h"
#include "data/tables/RefBase.h"

namespace {

// A record whose reading is chosen by the test: column "Id" is its key, "V" the cell under test.
class RefProbe : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefProbe";
    std::string_view GetFirstKeyName() const override { return "Id"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    // The base call comes first because it stores the row and line number that the readers use.
    // The read function runs inside the load, so a reader that throws makes the loader drop this
    // row just as it would for a real record. The null check is needed since calling an empty
    // std::function throws.
    void LoadByLine(const TableRow& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        if (read) result = read(*this);
    }

    using RefBase::GetBool;
    using RefBase::GetEnum;
    using RefBase::GetFloat;
    using RefBase::GetInt;
    using RefBase::GetList;
    using RefBase::GetString;

    std::string result;
    // Static because the loader creates the records, which leaves the test no instance to hand the
    // function to. It therefore outlives a test and has to be reset.
    static inline std::function<std::string(RefProbe&)> read;
    static inline RefCache<int, RefProbe> cacheMap;
};

// Turns a list into one comparable string: text as it is, enum members as their numbers, other
// values through fmt. The pieces "a", "" and "b" give "a,,b", so an empty piece in the middle
// stays visible.
template <class T>
std::string Join(const std::vector<T>& list) {
    std::string out;
    for (const T& v : list) {
        if (!out.empty()) out += ",";
        if constexpr (std::is_same_v<T, std::string>) out += v;
        else if constexpr (NamedEnum<T>) out += std::to_string(static_cast<int>(v));
        else out += fmt::format("{}", v);
    }
    return out;
}

// An empty cell and a missing column are separate situations with different outcomes, hence the
// extra flag. The errors are compared in the order they were logged, and "*" accepts whatever text
// stands at that position.
struct ReaderCase {
    const char* name;
    std::string cell;  // the cell of column V; the row has no column V when `noColumn`
    bool noColumn;
    std::function<std::string(RefProbe&)> read;
    std::string expected;  // the value read, or "<row fails>"
    std::vector<std::string> errors;
};

// The message ends after the colon because a missing column has no cell text to quote. The string
// must stay above READER_CASES, which copies it while the file's variables are initialised from
// top to bottom.
const std::string COLUMN_MISSING = "表\"RefProbe\"：第3行第V列数据填写错误: ";

// Readers differ in how loudly they fail. A bad int or float gives 0 without a message, a bad bool
// or enum name gives the default with one, and a missing column is reported, which for an enum
// also loses the row. A bad list piece becomes 0 and is reported twice, first for the piece and
// then for the whole cell: "1;x" reads as 1,0.
const ReaderCase READER_CASES[] = {
    {"int", "42", false, [](RefProbe& r) { return std::to_string(r.GetInt("V")); }, "42", {}},
    {"int not a number", "4x", false, [](RefProbe& r) { return std::to_string(r.GetInt("V")); }, "0", {}},
    {"int empty", "", false, [](RefProbe& r) { return std::to_string(r.GetInt("V")); }, "0", {}},
    {"int column missing", "", true, [](RefProbe& r) { return std::to_string(r.GetInt("V")); }, "0", {COLUMN_MISSING}},
    {"float", "1.5", false, [](RefProbe& r) { return fmt::format("{}", r.GetFloat("V")); }, "1.5", {}},
    {"float with a comma", "1,5", false, [](RefProbe& r) { return fmt::format("{}", r.GetFloat("V")); }, "0", {}},
    {"bool any case", "tRUe", false, [](RefProbe& r) { return std::string(r.GetBool("V") ? "T" : "F"); }, "T", {}},
    {"bool empty", "", false, [](RefProbe& r) { return std::string(r.GetBool("V") ? "T" : "F"); }, "F", {}},
    {"bool other text", "yes", false, [](RefProbe& r) { return std::string(r.GetBool("V") ? "T" : "F"); }, "F",
     {"表\"RefProbe\"：第3行第V列数据填写错误: yes"}},
    {"string", "plain text", false, [](RefProbe& r) { return r.GetString("V"); }, "plain text", {}},
    {"string column missing", "", true, [](RefProbe& r) { return r.GetString("V"); }, "", {COLUMN_MISSING}},
    {"enum ignores case", "large", false,
     [](RefProbe& r) { return std::to_string(static_cast<int>(r.GetEnum<BoxType>("V"))); }, "2", {}},
    {"enum empty", "", false, [](RefProbe& r) { return std::to_string(static_cast<int>(r.GetEnum<BoxType>("V"))); },
     "0", {}},
    {"enum unknown name", "Huge", false,
     [](RefProbe& r) { return std::to_string(static_cast<int>(r.GetEnum<BoxType>("V"))); }, "0",
     {"字段名V:填写错误 BoxType枚举不存在Huge这个值, 将返回一个默认值"}},
    {"enum column missing fails the row", "", true,
     [](RefProbe& r) { return std::to_string(static_cast<int>(r.GetEnum<BoxType>("V"))); }, "<row fails>",
     {COLUMN_MISSING, "*", "probe表第3行解析错误 字段填写错误或是枚举不存在或是存在空行"}},
    {"float list", "0;1.5", false, [](RefProbe& r) { return Join(r.GetList<float>("V")); }, "0,1.5", {}},
    {"enum list trims pieces", "small; Medium ;LARGE", false, [](RefProbe& r) { return Join(r.GetList<BoxType>("V")); },
     "0,1,2", {}},
    {"list empty cell", "", false, [](RefProbe& r) { return Join(r.GetList<int>("V")); }, "", {}},
    {"list column missing", "", true, [](RefProbe& r) { return Join(r.GetList<int>("V")); }, "", {COLUMN_MISSING}},
    {"list bad piece", "1;x", false, [](RefProbe& r) { return Join(r.GetList<int>("V")); }, "1,0",
     {"ParseValue type:int, value:x, failed: not a decimal integer", "表\"RefProbe\"：第3行第V列数据填写错误: 1;x"}},
    {"list of text keeps empty pieces", "a;;b", false, [](RefProbe& r) { return Join(r.GetList<std::string>("V")); },
     "a,,b", {}},
    {"split text", "3,4", false, [](RefProbe& r) { return Join(r.GetList<int>(r.GetString("V"), ',')); }, "3,4", {}},
    {"split empty text", "", false, [](RefProbe& r) { return Join(r.GetList<int>(r.GetString("V"), ',')); }, "",
     {"原字符串：为空"}},
    {"split bad piece", "3,b", false, [](RefProbe& r) { return Join(r.GetList<int>(r.GetString("V"), ',')); }, "3,0",
     {"ParseValue type:int, value:b, failed: not a decimal integer", "字符串转换失败,原字符串为3,b"}},
};

class RecordReaderTest : public DataFixture, public ::testing::WithParamInterface<ReaderCase> {
protected:
    // The cache and the read function are static, so without this a record with key 7 and the last
    // case's reader would carry over into the next test.
    void TearDown() override {
        RefProbe::cacheMap.Clear();
        RefProbe::read = nullptr;
        DataFixture::TearDown();
    }
};

TEST_P(RecordReaderTest, ReadsTheCellAndReportsWhatItCannotRead) {
    const ReaderCase& c = GetParam();
    // Must be set before the load below, because the reading happens while the row is loaded and
    // only its result is kept.
    RefProbe::read = c.read;
    // For a missing column the header names W in place of V. The row keeps its two cells and its
    // key 7, so V is the only thing that cannot be found.
    const std::string text = c.noColumn ? "about\nId\tW\n7\t" + c.cell : "about\nId\tV\n7\t" + c.cell;
    D2TableMgr::LoadByTable(RefProbe::cacheMap, D2TableMgr::LoadTableByText("probe", text, 2, 3));

    // A failed row leaves no record at all, which is different from a record whose value fell back
    // to a default.
    if (c.expected == "<row fails>") {
        EXPECT_FALSE(RefProbe::cacheMap.Find(7));
    } else {
        ASSERT_TRUE(RefProbe::cacheMap.Find(7));
        EXPECT_EQ(RefProbe::cacheMap.Find(7)->result, c.expected);
        EXPECT_EQ(RefProbe::cacheMap.Find(7)->line, 3);
    }
    std::vector<std::string> errors;
    for (const eng::LogEntry& e : log.Entries())
        if (e.level == eng::LogLevel::Error) errors.push_back(e.text);
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(errors.size(), c.errors.size()) << Errors();
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (c.errors[i] != "*") {  // "*": the reason, in the loader's own words
            EXPECT_EQ(errors[i], c.errors[i]);
        }
    }
}

// Each case name becomes part of a test name, so two names that differ only in punctuation or
// spaces would clash.
INSTANTIATE_TEST_SUITE_P(Readers, RecordReaderTest, ::testing::ValuesIn(READER_CASES), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class ValueConversionTest : public DataFixture {};

TEST_F(ValueConversionTest, EmptyTextGivesTheZeroValueAndOtherTextIsTrimmed) {
    // The conversion can also return no value, and that would not compare equal to an empty string
    // or 0. These lines therefore show that empty text counts as a valid value.
    EXPECT_EQ(RefBase::ParseValue<std::string>(""), std::string());
    EXPECT_EQ(RefBase::ParseValue<int>(""), 0);
    EXPECT_EQ(RefBase::ParseValue<BoxType>(""), BoxType::Small);
    EXPECT_EQ(RefBase::ParseValue<std::string>("  a b  "), std::string("a b"));
    EXPECT_EQ(RefBase::ParseValue<bool>(" True "), true);
    // 9000000000 is beyond a 32-bit int but fits the 64-bit type asked for; the range follows the
    // requested type.
    EXPECT_EQ(RefBase::ParseValue<std::int64_t>("9000000000"), 9000000000LL);
    EXPECT_EQ(RefBase::ParseValue<float>("0"), 0.f);
    // Checked before the failing calls below, so that the later comparison lists their messages
    // alone.
    EXPECT_EQ(Errors(), "");

    EXPECT_FALSE(RefBase::ParseValue<int>(" 2.5 "));
    EXPECT_FALSE(RefBase::ParseValue<int>("99999999999"));  // out of range is no value, not a wrapped one
    EXPECT_FALSE(RefBase::ParseValue<float>("nan"));
    // The message quotes the text as given, before trimming, which is why 2.5 keeps its spaces
    // here.
    EXPECT_EQ(Errors(),
              "ParseValue type:int, value: 2.5 , failed: not a decimal integer\n"
              "ParseValue type:int, value:99999999999, failed: not a decimal integer\n"
              "ParseValue type:float, value:nan, failed: not a decimal number\n");
}

TEST_F(ValueConversionTest, KeyColumnTextThatIsNoNumberKeysTheRecordAtZero) {
    // With no reader set, the record loads its key and nothing else, so the result depends on the
    // key column alone.
    RefProbe::read = nullptr;
    D2TableMgr::LoadByTable(RefProbe::cacheMap, D2TableMgr::LoadTableByText("probe", "a\nId\tV\nabc\tx", 2, 3));
    // "abc" converts to 0 like any bad int cell, so the row is kept under key 0. Two such rows
    // would ask for the same key.
    EXPECT_TRUE(RefProbe::cacheMap.Find(0));
    EXPECT_EQ(RefProbe::cacheMap.size(), 1u);
    // This fixture has no TearDown of its own to empty the static cache, which RecordReaderTest
    // also uses.
    RefProbe::cacheMap.Clear();
}

}  // namespace
