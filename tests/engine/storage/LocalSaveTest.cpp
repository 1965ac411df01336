// The save facade: encodings on top of the native store, damaged texts, JSON objects and files.
#include "data/save/LocalSave.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/storage/SqlitePrefStore.h"
#include "TempDir.h"
#include "TestEnums.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <limits>
#include <map>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using storage_test::TaskType;
using storage_test::UnlockState;

struct BoxRecord {
    int type = 0;
    int color = 0;
    std::vector<double> position;
    std::string name;
};
// Has to stand in the record's own namespace, where the JSON library looks up the conversions. The
// generated reader demands all four fields, so an object lacking one does not convert.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BoxRecord, type, color, position, name)

bool operator==(const BoxRecord& a, const BoxRecord& b) {
    // Doubles are compared exactly, so a position that lost its last digit in the JSON text makes
    // the records unequal.
    return a.type == b.type && a.color == b.color && a.position == b.position && a.name == b.name;
}

// Each test gets a new fixture object and with it an empty in-memory store, so no key leaks from
// one test to the next. The tests write through LocalSave and look at the raw value through
// Store(), or plant a raw value and read it through LocalSave; that pins down the stored format as
// well as the round trip.
class LocalSaveTest : public ::testing::Test {
protected:
    void SetUp() override { eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>()); }
    void TearDown() override { eng::PrefStore::SetCurrent(nullptr); }
    eng::PrefStore& Store() { return eng::PrefStore::Current(); }

    // A member, so it is already capturing when SetUp runs and still is during TearDown.
    eng::LogCapture log;
};

TEST_F(LocalSaveTest, BoolIsTrueOnlyForAStoredOne) {
    struct Case {
        std::optional<int> storedInt;
        const char* storedText;  // stored instead of an int when set
        bool defaultValue;
        bool want;
    };
    // An int other than 1 reads as false even when the default is true, as the rows for 2, 0 and
    // -1 show. The default counts only when there is no int under the key.
    const Case cases[] = {
        {1, nullptr, false, true},     {2, nullptr, true, false},    {0, nullptr, true, false},
        {-1, nullptr, true, false},    {std::nullopt, nullptr, true, true},
        {std::nullopt, nullptr, false, false},
        // Another native type reads as absent, so the default decides.
        {std::nullopt, "1", false, false}, {std::nullopt, "0", true, true},
    };
    for (const Case& c : cases) {
        // Needed because the rows share one key; otherwise the absent rows would see the value of
        // the row before.
        Store().DeleteAll();
        if (c.storedInt) Store().SetInt("OpenMusic", *c.storedInt);
        if (c.storedText) Store().SetString("OpenMusic", c.storedText);
        EXPECT_EQ(LocalSave::GetBool("OpenMusic", c.defaultValue), c.want)
            << (c.storedInt ? std::to_string(*c.storedInt) : c.storedText ? c.storedText : "absent");
    }
    LocalSave::SetBool("OpenVirate", true);
    EXPECT_EQ(Store().GetInt("OpenVirate"), 1);
    LocalSave::SetBool("OpenVirate", false);
    EXPECT_EQ(Store().GetInt("OpenVirate"), 0);
}

TEST_F(LocalSaveTest, NativeReadsFallBackToTheirDefaults) {
    // The text "3" is not parsed into a number: GetInt gives its default 1, while GetString still
    // returns the text.
    Store().SetString("Grade", "3");
    EXPECT_EQ(LocalSave::GetInt("Grade", 1), 1);
    EXPECT_EQ(LocalSave::GetFloat("Grade", 0.5f), 0.5f);
    EXPECT_EQ(LocalSave::GetString("Grade", "x"), "3");
    EXPECT_EQ(LocalSave::GetString("absent", "fallback"), "fallback");
    // A write replaces the value together with its type, so from here on it is GetString that
    // falls back to its default.
    LocalSave::SetInt("Grade", 4);
    EXPECT_EQ(LocalSave::GetInt("Grade", 1), 4);
    EXPECT_EQ(LocalSave::GetString("Grade", "x"), "x");
    // A value of another native type is no error; the warnings it causes are checked further down.
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(LocalSaveTest, ObjectKeysUseTheMemberName) {
    // The key is the text "GameTimes" and not the member's number. Reordering the enum therefore
    // keeps old saves readable, while renaming a member would lose its value.
    LocalSave::SetInt(TaskType::GameTimes, 3);
    EXPECT_EQ(Store().GetInt("GameTimes"), 3);
    EXPECT_EQ(LocalSave::GetInt(TaskType::GameTimes, 0), 3);
    EXPECT_EQ(LocalSave::GetInt(TaskType::BestScore, 0), 0);
}

// The native store has ints, floats and texts but no double, so a double goes in as text, which
// spares it the rounding to float. An enum goes in as its member's name.
TEST_F(LocalSaveTest, DoublesAndEnumsAreStoredAsText) {
    LocalSave::SetDouble("Gold", 12.5);
    EXPECT_EQ(Store().GetString("Gold"), "12.5");
    EXPECT_EQ(LocalSave::GetDouble("Gold", 0), 12.5);
    EXPECT_EQ(LocalSave::GetDouble("DIAMOND", 0), 0);
    EXPECT_EQ(LocalSave::GetDouble("DIAMOND", 7.25), 7.25);

    LocalSave::SetEnum("FACILITY_INFO_0_UNLOCK_STATE", UnlockState::WaitUnlock);
    EXPECT_EQ(Store().GetString("FACILITY_INFO_0_UNLOCK_STATE"), "WaitUnlock");
    Store().SetString("FACILITY_INFO_1_UNLOCK_STATE", "Unlock");
    EXPECT_EQ(LocalSave::GetEnum("FACILITY_INFO_1_UNLOCK_STATE", UnlockState::Lock), UnlockState::Unlock);
    EXPECT_EQ(LocalSave::GetEnum("FACILITY_INFO_2_UNLOCK_STATE", UnlockState::Lock), UnlockState::Lock);
    // 9 has no member name, so its digits are stored instead, and reading them gives the same
    // value back rather than the default.
    LocalSave::SetEnum("FACILITY_INFO_3_UNLOCK_STATE", static_cast<UnlockState>(9));
    EXPECT_EQ(Store().GetString("FACILITY_INFO_3_UNLOCK_STATE"), "9");
    EXPECT_EQ(LocalSave::GetEnum("FACILITY_INFO_3_UNLOCK_STATE", UnlockState::Lock), static_cast<UnlockState>(9));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// Uses a comma as decimal separator in both the C and the C++ locale for its lifetime.
class CommaLocale {
public:
    CommaLocale() : oldCpp_(std::locale()) {
        // Replaces just the decimal point; the other number rules stay those of the classic
        // locale.
        struct Comma : std::numpunct<char> {
            char do_decimal_point() const override { return ','; }
        };
        // The locale takes ownership of the facet and deletes it with its last user, so the new
        // needs no matching delete.
        std::locale::global(std::locale(std::locale::classic(), new Comma));
        // With a null name, setlocale only reports the current setting. The text it points to may
        // be overwritten by the next call, so it is copied before the loop below changes the
        // locale.
        const char* old = std::setlocale(LC_ALL, nullptr);
        oldC_ = old ? old : "C";
        // The installed locales differ between machines, so the first name that works is taken. If
        // none does, the C locale stays as it was and only C++ streams use the comma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) break;
        }
    }
    ~CommaLocale() {
        // The C++ locale comes last because std::locale::global also sets the C locale when the
        // locale it is given has a name.
        std::setlocale(LC_ALL, oldC_.c_str());
        std::locale::global(oldCpp_);
    }

private:
    std::locale oldCpp_;
    std::string oldC_;
};

TEST_F(LocalSaveTest, DoublesUseAPeriodWhateverTheLocale) {
    CommaLocale comma;
    // A stream picks up the global locale when it is constructed, so the probe has to be created
    // after the CommaLocale.
    std::ostringstream probe;
    probe << 12.5;
    // Without this check the test would pass on a setup where the comma never took hold, and would
    // prove nothing.
    ASSERT_EQ(probe.str(), "12,5") << "the locale under test did not take effect";

    LocalSave::SetDouble("Gold", 12.5);
    EXPECT_EQ(Store().GetString("Gold"), "12.5");
    EXPECT_EQ(LocalSave::GetDouble("Gold", 0), 12.5);
    Store().SetString("OFFSET_GOLD", "0.75");
    EXPECT_EQ(LocalSave::GetDouble("OFFSET_GOLD", 0), 0.75);
    // The date text has a fixed form too: month first and a 12-hour clock, so 15:04:05 becomes
    // 3:04:05 PM.
    LocalSave::SetDateTime("LastSignedTime", MakeDateTime(2026, 12, 26, 15, 4, 5));
    EXPECT_EQ(Store().GetString("LastSignedTime"), "12/26/2026 3:04:05 PM");
}

TEST_F(LocalSaveTest, DamagedTextsReadAsTheDefaultWithOneError) {
    struct Case {
        const char* text;
        std::function<void()> read;  // asserts the default came back
    };
    // The rows cover broken syntax, valid JSON of the wrong shape and values that do not fit.
    // "unlock" fails because member names are matched by case, 4294967296 is 2^32 and would wrap
    // to 0 in a 32-bit int, 1e39 lies above the largest float of about 3.4e38, and February 30 is
    // no date. One bad element costs the whole list: [1,"a"] gives an empty list, not [1].
    const Case cases[] = {
        {"12,5", [] { EXPECT_EQ(LocalSave::GetDouble("k", 4.5), 4.5); }},
        {"", [] { EXPECT_EQ(LocalSave::GetDouble("k", 4.5), 4.5); }},
        {"unlock", [] { EXPECT_EQ(LocalSave::GetEnum("k", UnlockState::WaitUnlock), UnlockState::WaitUnlock); }},
        {"", [] { EXPECT_EQ(LocalSave::GetEnum("k", UnlockState::WaitUnlock), UnlockState::WaitUnlock); }},
        {"[1,2]", [] { EXPECT_TRUE(LocalSave::GetList<int>("k").empty()); }},
        {"{\"target\":5}", [] { EXPECT_TRUE(LocalSave::GetList<int>("k").empty()); }},
        {"{\"target\":[1,\"a\"]}", [] { EXPECT_TRUE(LocalSave::GetList<int>("k").empty()); }},
        {"{\"target\":[1,2]", [] { EXPECT_TRUE(LocalSave::GetList<int>("k").empty()); }},
        {"null", [] { EXPECT_TRUE(LocalSave::GetList<int>("k").empty()); }},
        // Numbers that do not fit the element type are damage, not a silent wrap or cast.
        {"{\"target\":[1e30]}", [] { EXPECT_TRUE(LocalSave::GetList<int>("k").empty()); }},
        {"{\"target\":[4294967296]}", [] { EXPECT_TRUE(LocalSave::GetList<int>("k").empty()); }},
        {"{\"target\":[1.5]}", [] { EXPECT_TRUE(LocalSave::GetList<int>("k").empty()); }},
        {"{\"target\":[true]}", [] { EXPECT_TRUE(LocalSave::GetList<int>("k").empty()); }},
        {"{\"target\":[256]}", [] { EXPECT_TRUE(LocalSave::GetList<storage_test::Tiny>("k").empty()); }},
        {"{\"target\":[1e39]}", [] { EXPECT_TRUE(LocalSave::GetList<float>("k").empty()); }},
        {"{", [] { EXPECT_FALSE(LocalSave::LoadJson<BoxRecord>("k")); }},
        {"{\"type\":\"big\"}", [] { EXPECT_FALSE(LocalSave::LoadJson<BoxRecord>("k")); }},
        {"[]", [] { EXPECT_FALSE(LocalSave::LoadJson<BoxRecord>("k")); }},
        {"yesterday", [] { EXPECT_EQ(LocalSave::GetDateTime("k", MakeDateTime(2026, 1, 1)), MakeDateTime(2026, 1, 1)); }},
        {"2/30/2026 1:00:00 AM",
         [] { EXPECT_EQ(LocalSave::GetDateTime("k", MakeDateTime(2026, 1, 1)), MakeDateTime(2026, 1, 1)); }},
    };
    for (const Case& c : cases) {
        // The readers above have the key "k" written into them, so this name must match theirs.
        Store().SetString("k", c.text);
        // Clears the errors of the row before, so that the count below belongs to this read alone.
        log.Clear();
        c.read();
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "\"k\"")) << c.text;
    }
}

// What another type or a value out of range reads as, and the one warning naming the key. Every
// case has a key of its own: a key is named once a run, however often it is read.
TEST_F(LocalSaveTest, AValueOfAnotherTypeOrOutOfRangeIsReplacedAndNamedOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A wrong type gives the default, while a number out of range is moved to the nearer bound.
    // V_COUNT_NEGATIVE tells the two apart: -8 with default 2 and range 0..2147483647 reads as 0,
    // not 2. In the same way 2147483647 in 1..99999 reads as 99999, and infinity becomes the upper
    // bound 1e15. NaN has no nearer bound and reads as 0.
    const struct {
        const char* key;
        std::function<void(eng::PrefStore&)> stored;
        // Returns double so that one table can hold int, float, enum and bool reads; values of
        // these types used here convert without loss.
        std::function<double()> read;
        double want;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"V_LEVEL_TEXT", [](eng::PrefStore& s) { s.SetString("V_LEVEL_TEXT", "7"); },
         [] { return LocalSave::GetIntIn("V_LEVEL_TEXT", 1, 1, 99999); }, 1, "holds a text where an int is kept"},
        {"V_LEVEL_HIGH", [](eng::PrefStore& s) { s.SetInt("V_LEVEL_HIGH", 2147483647); },
         [] { return LocalSave::GetIntIn("V_LEVEL_HIGH", 1, 1, 99999); }, 99999, "outside 1..99999"},
        {"V_COUNT_NEGATIVE", [](eng::PrefStore& s) { s.SetInt("V_COUNT_NEGATIVE", -8); },
         [] { return LocalSave::GetIntIn("V_COUNT_NEGATIVE", 2, 0, 2147483647); }, 0, "holds -8"},
        {"V_COUNT_OK", [](eng::PrefStore& s) { s.SetInt("V_COUNT_OK", 5); },
         [] { return LocalSave::GetIntIn("V_COUNT_OK", 2, 0, 2147483647); }, 5, nullptr},
        {"V_DIAMOND_NAN", [](eng::PrefStore& s) { s.SetString("V_DIAMOND_NAN", "nan"); },
         [] { return LocalSave::GetDoubleIn("V_DIAMOND_NAN", 0, 0, 1e15); }, 0, "holds nan"},
        {"V_DIAMOND_INF", [](eng::PrefStore& s) { s.SetString("V_DIAMOND_INF", "inf"); },
         [] { return LocalSave::GetDoubleIn("V_DIAMOND_INF", 0, 0, 1e15); }, 1e15, "holds inf"},
        {"V_DIAMOND_DEBT", [](eng::PrefStore& s) { s.SetString("V_DIAMOND_DEBT", "-1000000"); },
         [] { return LocalSave::GetDoubleIn("V_DIAMOND_DEBT", 0, 0, 1e15); }, 0, "outside 0..1e+15"},
        {"V_DIAMOND_INT", [](eng::PrefStore& s) { s.SetInt("V_DIAMOND_INT", 40); },
         [] { return LocalSave::GetDouble("V_DIAMOND_INT", 0); }, 0, "holds an int where a number text is kept"},
        {"V_STATE_FLOAT", [](eng::PrefStore& s) { s.SetFloat("V_STATE_FLOAT", 2.f); },
         [] { return static_cast<double>(LocalSave::GetEnum("V_STATE_FLOAT", UnlockState::Lock)); },
         static_cast<double>(UnlockState::Lock), "holds a float where a member name is kept"},
        {"V_TIMER_TEXT", [](eng::PrefStore& s) { s.SetString("V_TIMER_TEXT", "12"); },
         [] { return LocalSave::GetFloatIn("V_TIMER_TEXT", 0.f, 0.f, 180.f); }, 0, "holds a text where a float is kept"},
        {"V_TIMER_NAN", [nan](eng::PrefStore& s) { s.SetFloat("V_TIMER_NAN", nan); },
         [] { return LocalSave::GetFloatIn("V_TIMER_NAN", 0.f, 0.f, 180.f); }, 0, "outside 0..180"},
        {"V_UNLOCK_TEXT", [](eng::PrefStore& s) { s.SetString("V_UNLOCK_TEXT", "1"); },
         [] { return LocalSave::GetBool("V_UNLOCK_TEXT", false) ? 1.0 : 0.0; }, 0, "holds a text where an int is kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.stored(Store());
        // Hides the fixture's log and starts empty in each pass, so the counts below cover this
        // key only.
        eng::LogCapture log;
        EXPECT_EQ(c.read(), c.want);
        // The second read must give the same replacement but add no second warning; the count
        // below covers both reads.
        EXPECT_EQ(c.read(), c.want);
        if (c.warning) {
            EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.warning));
            EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, std::string("\"") + c.key + "\""));
        } else {
            EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
        }
    }
}

TEST_F(LocalSaveTest, ListsAreWrappedInATargetObject) {
    LocalSave::SetList<int>("ids", {1, 2, 3});
    // The object around the array is part of the format: a bare array such as [1,2] is treated as
    // damage in the test above.
    EXPECT_EQ(Store().GetString("ids"), R"({"target":[1,2,3]})");
    EXPECT_EQ(LocalSave::GetList<int>("ids"), (std::vector<int>{1, 2, 3}));

    LocalSave::SetList<int>("none", {});
    EXPECT_EQ(Store().GetString("none"), R"({"target":[]})");

    // Covers text outside ASCII, an empty element and a quote that must be escaped inside the JSON
    // string.
    const std::vector<std::string> names = {"弓箭手", "", "a\"b"};
    LocalSave::SetList("names", names);
    EXPECT_EQ(LocalSave::GetList<std::string>("names"), names);

    const std::vector<BoxRecord> boxes = {{1, 3, {0.5, -1.25, 2}, "Box_Small"}, {2, 9, {}, ""}};
    LocalSave::SetList("boxes", boxes);
    EXPECT_EQ(LocalSave::GetList<BoxRecord>("boxes"), boxes);

    // Empty or absent texts and an object without the field are plain empty lists.
    Store().SetString("empty", "");
    // A valid object that merely lacks "target" counts as an empty list and logs nothing, unlike
    // one whose "target" has the wrong type.
    Store().SetString("bare", "{}");
    for (const char* key : {"empty", "bare", "absent"}) EXPECT_TRUE(LocalSave::GetList<int>(key).empty()) << key;
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);

    // A text that is not UTF-8 is stored with replacement characters instead of failing.
    LocalSave::SetList<std::string>("bad", {"ok\xff"});
    // The byte 0xFF cannot occur in UTF-8. It comes back as the three bytes of U+FFFD, so the
    // three-byte text returns as five bytes and the original byte is lost.
    EXPECT_EQ(LocalSave::GetList<std::string>("bad"), (std::vector<std::string>{"ok\xEF\xBF\xBD"}));
}

TEST_F(LocalSaveTest, JsonObjectsAreStoredIndented) {
    const BoxRecord box{2, 5, {1.5}, "Box_Large"};
    // The fields come out sorted by name, color before type, although the struct declares type
    // first: the JSON library's default object sorts its keys. The text is indented by two spaces,
    // whereas lists are stored on one line.
    LocalSave::WriteJson(box, "ColorMapData1");
    EXPECT_EQ(Store().GetString("ColorMapData1"),
              "{\n  \"color\": 5,\n  \"name\": \"Box_Large\",\n  \"position\": [\n    1.5\n  ],\n  \"type\": 2\n}");
    EXPECT_EQ(LocalSave::LoadJson<BoxRecord>("ColorMapData1"), box);

    Store().SetString("ColorMapData2", "");
    EXPECT_FALSE(LocalSave::LoadJson<BoxRecord>("ColorMapData2"));
    EXPECT_FALSE(LocalSave::LoadJson<BoxRecord>("ColorMapData3"));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// Written for both JSON flavours, so its members keep their field order.
struct OrderedRecord {
    int LevelID = 0;
    bool IsSpecialStage = false;
    std::vector<double> LayerAngleList;
};
// A template, so the same code fills the library's sorting object and its order-keeping one. There
// is no from_json, so this record can be written but not loaded.
template <class Json>
void to_json(Json& j, const OrderedRecord& r) {
    // Starts from an empty object; in the order-keeping flavour the order of the assignments below
    // is the order in the text.
    j = Json::object();
    j["LevelID"] = r.LevelID;
    j["IsSpecialStage"] = r.IsSpecialStage;
    j["LayerAngleList"] = r.LayerAngleList;
}

TEST_F(LocalSaveTest, RecordsThatKeepFieldOrderAreWrittenInIt) {
    // Sorted keys would put IsSpecialStage before LevelID, so the expected text shows that the
    // order was kept. The 0 appears as 0.0 because the list holds doubles.
    const OrderedRecord record{12, true, {0, 45.5}};
    LocalSave::WriteJson(record, "ColorMapData12");
    EXPECT_EQ(Store().GetString("ColorMapData12"),
              "{\n  \"LevelID\": 12,\n  \"IsSpecialStage\": true,\n  \"LayerAngleList\": [\n    0.0,\n    45.5\n  ]\n}");
    LocalSave::SetList<OrderedRecord>("records", {record});
    EXPECT_EQ(Store().GetString("records"),
              R"({"target":[{"LevelID":12,"IsSpecialStage":true,"LayerAngleList":[0.0,45.5]}]})");
}

TEST_F(LocalSaveTest, JsonFilesForTheAuthoringToolLoadBackAsTextResources) {
    TempDir dir;
    LocalSave::SetDataFolder(dir.Path());
    // The resource root has to be the "Resources" folder under the data folder, because the text
    // is written by way of one and loaded by way of the other.
    eng::Resources::SetRoot(dir.Path() / "Resources");
    const fs::path file = dir.Path() / "Resources" / "Refjson" / "BoxPileData.txt";

    const BoxRecord first{0, 1, {}, "first"}, second{1, 2, {3}, "second"};
    // The third argument sends the text to a file instead of the store, which is why HasKey finds
    // nothing below. The second write replaces the first completely, and each logs the full path.
    ASSERT_TRUE(LocalSave::WriteJson(first, "BoxPileData", true));
    ASSERT_TRUE(LocalSave::WriteJson(second, "BoxPileData", true));
    EXPECT_EQ(ReadAll(file), EncodeValueAsJson(second, true));
    EXPECT_EQ(log.Count("Player data saved to: " + fs::absolute(file).string()), 2);
    EXPECT_FALSE(LocalSave::HasKey("BoxPileData"));

    EXPECT_EQ(LocalSave::LoadJson<BoxRecord>("BoxPileData", true), second);
    // Relies on the writes above having created the Refjson folder.
    WriteAll(dir.Path() / "Resources" / "Refjson" / "Empty.txt", "");
    EXPECT_FALSE(LocalSave::LoadJson<BoxRecord>("Empty", true));
    // Stands before the missing file is read, because that read logs the one error expected
    // afterwards.
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);

    EXPECT_FALSE(LocalSave::LoadJson<BoxRecord>("Missing", true));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);

    // Both settings outlive the fixture, so they are put back before the temporary folder
    // disappears.
    LocalSave::SetDataFolder(".");
    eng::Resources::SetRoot({});
}

TEST_F(LocalSaveTest, AFailedJsonFileWriteIsReportedAndKeepsTheOldFile) {
    TempDir dir;
    // "Resources" is a file, so the folder for the text cannot exist.
    WriteAll(dir.Path() / "Resources", "in the way");
    LocalSave::SetDataFolder(dir.Path());
    // A failed write has to show in three ways: a false result, exactly one error and no message
    // that the data was saved.
    EXPECT_FALSE(LocalSave::WriteJson(BoxRecord{}, "BoxPileData", true));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_FALSE(log.Contains("Player data saved to: "));
    EXPECT_EQ(ReadAll(dir.Path() / "Resources"), "in the way");
    LocalSave::SetDataFolder(".");
}

TEST_F(LocalSaveTest, DeleteAllRemovesTheKitsKeysToo) {
    LocalSave::SetDouble("Gold", 5);
    LocalSave::SetInt("CUR_LEVEL", 4);
    LocalSave::SetInt("QVSDK_COUNT_DAY_KEY", 2);
    LocalSave::SetDateTime("QVSDK_FIRST_TIME_KEY", MakeDateTime(2026, 3, 1));
    LocalSave::DeleteAll();
    for (const char* key : {"Gold", "CUR_LEVEL", "QVSDK_COUNT_DAY_KEY", "QVSDK_FIRST_TIME_KEY"}) {
        EXPECT_FALSE(LocalSave::HasKey(key)) << key;
    }
    // Looks past the four keys: nothing at all may be left in the store.
    EXPECT_TRUE(Store().All().empty());
}

TEST_F(LocalSaveTest, EveryEncodingSurvivesARestartOfTheDiskStore) {
    TempDir dir;
    // Stays in force for both the writes and the reads, so a number formatted or parsed by locale
    // would show up here.
    CommaLocale comma;
    const BoxRecord box{1, 7, {0.1, 0.2}, "Box_Medium"};
    eng::PrefStore::SetCurrent(std::make_unique<eng::SqlitePrefStore>(dir.Path()));
    LocalSave::SetInt("CUR_LEVEL", 12);
    LocalSave::SetFloat("FACILITY_INFO_0_GAIN_TIMER", 3.75f);
    LocalSave::SetString("note", "中文");
    LocalSave::SetBool("IS_FIRST_GAME", false);
    LocalSave::SetDouble("Gold", 12.5);
    // The sum is 0.30000000000000004 as a double. A text cut to 15 digits would say 0.3 and fail
    // the exact comparison below.
    LocalSave::SetDouble("DIAMOND", 0.1 + 0.2);
    LocalSave::SetEnum("Guide_NormalGuide_CUR_GUIDE", UnlockState::Unlock);
    LocalSave::SetList<int>("ids", {4, 5});
    LocalSave::WriteJson(box, "ColorMapData7");
    LocalSave::SetDateTime("LastSignedTime", MakeDateTime(2026, 12, 26));

    // The new store is built before SetCurrent replaces the old one, so for a moment both are open
    // on the folder. What follows only reads.
    eng::PrefStore::SetCurrent(std::make_unique<eng::SqlitePrefStore>(dir.Path()));
    EXPECT_EQ(LocalSave::GetInt("CUR_LEVEL", 1), 12);
    EXPECT_EQ(LocalSave::GetFloat("FACILITY_INFO_0_GAIN_TIMER", 0), 3.75f);
    EXPECT_EQ(LocalSave::GetString("note"), "中文");
    // The default is the opposite of the stored value, so a lost key would be noticed.
    EXPECT_FALSE(LocalSave::GetBool("IS_FIRST_GAME", true));
    EXPECT_EQ(LocalSave::GetDouble("Gold", 0), 12.5);
    EXPECT_EQ(LocalSave::GetDouble("DIAMOND", 0), 0.1 + 0.2);
    EXPECT_EQ(LocalSave::GetEnum("Guide_NormalGuide_CUR_GUIDE", UnlockState::Lock), UnlockState::Unlock);
    EXPECT_EQ(LocalSave::GetList<int>("ids"), (std::vector<int>{4, 5}));
    EXPECT_EQ(LocalSave::LoadJson<BoxRecord>("ColorMapData7"), box);
    EXPECT_EQ(LocalSave::GetDateTime("LastSignedTime", {}), MakeDateTime(2026, 12, 26));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST(SerializationTest, DictionaryIsStoredAsKeyAndValueLists) {
    Serialization<std::string, int> dict;
    dict.target = {{"b", 2}, {"a", 1}};
    // The keys come out sorted, a before b, with each value at the same index as its key, although
    // b was added first.
    EXPECT_EQ(EncodeJsonCompact(nlohmann::json(dict)), R"({"keys":["a","b"],"values":[1,2]})");
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.keys, (std::vector<std::string>{"a", "b"}));

    struct Case {
        const char* text;
        std::map<std::string, int> want;
    };
    // Keys and values are paired by index up to the end of the shorter list, so a third key
    // without a value is dropped. With a key given twice the later value wins: ["a","a"] with
    // [1,2] reads as a = 2. A missing list counts as empty.
    const Case cases[] = {
        {R"({"keys":["a","b"],"values":[1,2]})", {{"a", 1}, {"b", 2}}},
        {R"({"keys":["a","b","c"],"values":[1,2]})", {{"a", 1}, {"b", 2}}},
        {R"({"keys":["a"],"values":[1,2]})", {{"a", 1}}},
        {R"({"keys":["a","a"],"values":[1,2]})", {{"a", 2}}},
        {R"({"values":[1]})", {}},
    };
    for (const Case& c : cases) {
        auto read = DecodeJson<Serialization<std::string, int>>(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->target, c.want) << c.text;
    }
    for (const char* bad : {"[]", R"({"keys":5})", R"({"keys":["a"],"values":["x"]})"}) {
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument in two.
        EXPECT_FALSE((DecodeJson<Serialization<std::string, int>>(bad))) << bad;
    }
}

}  // namespace
