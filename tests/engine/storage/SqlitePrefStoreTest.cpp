// The on-disk preference store: typed values, persistence across reopen, flush and fallbacks.
#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/SqlitePrefStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using eng::PrefType;
using eng::PrefValue;
using eng::SqlitePrefStore;

// A PrefValue has a type tag and one field per type. These three builders set the tag and its
// matching field together; Put and ExpectSame then switch on the tag and use that field alone.
PrefValue Int(std::int32_t i) {
    PrefValue v;
    v.type = PrefType::Int;
    v.i = i;
    return v;
}
PrefValue Float(float f) {
    PrefValue v;
    v.type = PrefType::Float;
    v.f = f;
    return v;
}
PrefValue Text(std::string s) {
    PrefValue v;
    v.type = PrefType::Text;
    v.s = std::move(s);
    return v;
}

// Picks the setter by the value's tag, so a single table can hold values of all three types.
void Put(eng::PrefStore& store, const std::string& key, const PrefValue& v) {
    switch (v.type) {
        case PrefType::Int: store.SetInt(key, v.i); break;
        case PrefType::Float: store.SetFloat(key, v.f); break;
        case PrefType::Text: store.SetString(key, v.s); break;
    }
}

// Bitwise for floats so that -0 and NaN count.
void ExpectSame(const PrefValue& want, const PrefValue& got, const std::string& key) {
    // Has to come first, since the switch below reads the field of got that belongs to want's
    // type. When it fails, it leaves this helper but not the calling test.
    ASSERT_EQ(want.type, got.type) << key;
    switch (want.type) {
        case PrefType::Int: EXPECT_EQ(want.i, got.i) << key; break;
        case PrefType::Float:
            // NaN is unequal even to itself, so EXPECT_EQ could never pass. It is enough that the
            // result is some NaN.
            if (std::isnan(want.f)) {
                EXPECT_TRUE(std::isnan(got.f)) << key;
            } else {
                EXPECT_EQ(want.f, got.f) << key;
                // -0 and 0 compare as equal, so the sign is checked separately.
                EXPECT_EQ(std::signbit(want.f), std::signbit(got.f)) << key;
            }
            break;
        case PrefType::Text: EXPECT_EQ(want.s, got.s) << key; break;
    }
}

// Each test gets its own folder. Stores are created inside the test bodies and so close before the
// folder goes away, and the log already captures when their constructors run.
class SqlitePrefStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    eng::LogCapture log;
};

TEST_F(SqlitePrefStoreTest, EveryNativeValueReadsBackAfterReopen) {
    // The values sit at the edges of their types. The length 3 is passed because a string built
    // from the bare literal would end at the NUL, and 6000 characters are more than one default
    // SQLite page of 4096 bytes. The key with a quote in it would break a statement pasted
    // together from text, so keys must reach SQLite as data.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"CUR_LEVEL", Int(17)},
        {"int.min", Int(std::numeric_limits<std::int32_t>::min())},
        {"int.max", Int(std::numeric_limits<std::int32_t>::max())},
        {"GAIN_TIMER", Float(0.1f)},
        {"float.negzero", Float(-0.0f)},
        {"float.inf", Float(std::numeric_limits<float>::infinity())},
        {"float.nan", Float(std::numeric_limits<float>::quiet_NaN())},
        {"float.denorm", Float(std::numeric_limits<float>::denorm_min())},
        {"text.empty", Text("")},
        {"text.nul", Text(std::string("a\0b", 3))},
        {"text.layout", Text(std::string(6000, 'x'))},
        {"语言", Text("中文")},
        {"", Int(1)},
        {"'); DROP TABLE prefs; --", Text("\"quoted\" 'too'")},
    };
    {
        // This store closes at the end of the block, so the values read below come from the file
        // and not from its memory.
        SqlitePrefStore store(dir.Path());
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& [key, value] : cases) Put(store, key, value);
    }
    SqlitePrefStore store(dir.Path());
    for (const auto& [key, want] : cases) {
        auto all = store.All();
        // Names the key again in the capture because, before C++20, a lambda cannot capture a
        // structured binding directly.
        auto it = std::find_if(all.begin(), all.end(), [&k = key](const auto& kv) { return kv.first == k; });
        ASSERT_NE(it, all.end()) << key;
        ExpectSame(want, it->second, key);
        EXPECT_TRUE(store.HasKey(key)) << key;
    }
    // Together with the lookups above, this rules out extra or doubled entries.
    EXPECT_EQ(store.All().size(), cases.size());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(SqlitePrefStoreTest, ReadingAnotherTypeReadsAbsentAndAWriteReplacesTheType) {
    SqlitePrefStore store(dir.Path());
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5);
    EXPECT_FALSE(store.GetFloat("k"));
    EXPECT_FALSE(store.GetString("k"));
    // HasKey asks only whether the key exists, so it stays true when a getter of another type
    // finds nothing.
    EXPECT_TRUE(store.HasKey("k"));

    store.SetString("k", "five");
    EXPECT_FALSE(store.GetInt("k"));
    EXPECT_EQ(store.GetString("k"), "five");
    store.SetFloat("k", 5.5f);
    EXPECT_FALSE(store.GetString("k"));
    EXPECT_EQ(store.GetFloat("k"), 5.5f);
    // Three writes of three types leave one entry: a key holds one value, whatever its type.
    EXPECT_EQ(store.All().size(), 1u);

    EXPECT_FALSE(store.GetInt("missing"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(SqlitePrefStoreTest, DeletesPersist) {
    {
        SqlitePrefStore store(dir.Path());
        for (const char* key : {"Gold", "DIAMOND", "QVSDK_COUNT_DAY_KEY"}) store.SetInt(key, 1);
        store.DeleteKey("Gold");
        // Deleting a key that does not exist must do nothing and not fail.
        store.DeleteKey("never-there");
    }
    {
        SqlitePrefStore store(dir.Path());
        EXPECT_FALSE(store.HasKey("Gold"));
        EXPECT_TRUE(store.HasKey("DIAMOND"));
        // The deletion is checked twice, in this store and in the one opened after it has closed.
        store.DeleteAll();
        EXPECT_TRUE(store.All().empty());
    }
    SqlitePrefStore store(dir.Path());
    EXPECT_TRUE(store.All().empty());
}

TEST_F(SqlitePrefStoreTest, AllIsSortedByteWise) {
    SqlitePrefStore store(dir.Path());
    for (const char* key : {"b", "中", "a1", "B", "a"}) store.SetInt(key, 0);
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.All()) keys.push_back(key);
    // Bytes compare as unsigned values: "B" (0x42) comes before "a" (0x61), "a" before its
    // extension "a1", and the Chinese character last because it starts with 0xE4. Signed bytes
    // would put it first.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "a1", "b", "中"}));
}

TEST_F(SqlitePrefStoreTest, CreatesTheDataFolderAndUsesWriteAheadLogging) {
    // Neither folder exists yet, so the store has to create both levels.
    const auto nested = dir.Path() / "a" / "b";
    {
        SqlitePrefStore store(nested);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Path(), nested / "prefs.db");
        store.SetInt("x", 1);
    }
    // The WAL setting is kept in the database file itself, so a plain connection that never asked
    // for it still reports it after the store has closed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((nested / "prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement, so it is checked before sqlite3_finalize frees it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SqlitePrefStoreTest, SaveMovesTheLogIntoTheDatabaseFile) {
    SqlitePrefStore store(dir.Path());
    const auto wal = dir.Path() / "prefs.db-wal";
    store.SetString("ColorMapData1", std::string(20000, 'L'));
    // Shows that the value is still in the log, so that the empty log below can be credited to
    // Save. The store stays open throughout, because closing the last connection would move the
    // log by itself.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    store.Save();
    // An ordinary checkpoint copies the pages but leaves the log at its size; zero means that it
    // was cut off as well.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    EXPECT_GT(std::filesystem::file_size(dir.Path() / "prefs.db"), 20000u);
    EXPECT_EQ(store.GetString("ColorMapData1")->size(), 20000u);
}

TEST_F(SqlitePrefStoreTest, UnusableFolderKeepsValuesInMemoryForTheRun) {
    // A plain file stands where the folder should be, so no database can be created beneath it.
    const auto notAFolder = dir.Path() / "file";
    WriteAll(notAFolder, "x");
    SqlitePrefStore store(notAFolder);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, (notAFolder / "prefs.db").string()));
    store.SetInt("Grade", 3);
    EXPECT_EQ(store.GetInt("Grade"), 3);
    // Has nowhere to write, and must leave the file in the way as it is.
    store.Save();
    EXPECT_EQ(ReadAll(notAFolder), "x");
}

// A store we may not write (a read-only folder, or the caller says so) plays from its values in
// memory, saves nothing and leaves the file as it was. Also with a folder name that looks like
// SQLite URI parameters.
TEST_F(SqlitePrefStoreTest, ReadOnlyStoreReadsTheSavesAndWritesNothing) {
    // Read as a URI, the second name would end at the "?", turn %41 into "A" and ask for a
    // writable, created database. It has to be taken as a plain path.
    for (const char* name : {"saves", "a?mode=rwc&x=%41#y"}) {
        const auto folder = dir.Path() / name;
        {
            // Closed before the bytes are read below, so the snapshot is of a finished file.
            SqlitePrefStore writer(folder);
            writer.SetInt("CUR_LEVEL", 12);
            writer.SetString("ColorMapData12", "{}");
        }
        const std::string before = ReadAll(folder / "prefs.db");
        log.Clear();
        {
            SqlitePrefStore store(folder, SqlitePrefStore::DEFAULT_FILE_NAME, SqlitePrefStore::Access::ReadOnly);
            EXPECT_TRUE(store.IsReadOnly());
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(store.GetInt("CUR_LEVEL"), 12) << name;
            EXPECT_EQ(store.GetString("ColorMapData12"), "{}");
            store.SetInt("CUR_LEVEL", 13);
            // The new value is visible to this store only; the last check of the loop still finds
            // 12 on disk.
            EXPECT_EQ(store.GetInt("CUR_LEVEL"), 13);
            store.Save();
        }
        // One warning covers the whole life of the store, though it was given both a write and a
        // Save.
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "nothing will be saved"));
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
        EXPECT_EQ(ReadAll(folder / "prefs.db"), before);
        // Opened with the default access after the read-only store has closed, to see what a
        // normal start would load.
        EXPECT_EQ(SqlitePrefStore(folder).GetInt("CUR_LEVEL"), 12);
    }
}

TEST_F(SqlitePrefStoreTest, ReadOnlyFolderWithoutSavesStartsEmptyWithOneWarning) {
    SqlitePrefStore store(dir.Path(), SqlitePrefStore::DEFAULT_FILE_NAME, SqlitePrefStore::Access::ReadOnly);
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
    // Opening for reading must not leave an empty database behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.db"));
}

// A group reaches the file whole at its outermost end; until then another reader sees none of it,
// while the store reads its own writes.
TEST_F(SqlitePrefStoreTest, AGroupReachesTheFileWholeAtItsOutermostEnd) {
    SqlitePrefStore store(dir.Path());
    store.SetInt("old", 1);
    // Opens a new read-only store for each question, so it sees what has reached the file and
    // nothing of the group held by the store under test.
    auto onDisk = [&](const char* key) {
        return SqlitePrefStore(dir.Path(), SqlitePrefStore::DEFAULT_FILE_NAME, SqlitePrefStore::Access::ReadOnly)
            .GetInt(key);
    };
    store.BeginGroup();
    store.SetInt("a", 1);
    store.BeginGroup();
    store.SetInt("b", 2);
    store.DeleteKey("old");
    // Ends only the inner group. The outer one is still open, so the checks below expect all three
    // changes in this store and none of them on disk.
    store.EndGroup();
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_FALSE(store.HasKey("old"));
    std::vector<std::string> keys;
    for (const auto& [key, v] : store.All()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(onDisk("a"), std::nullopt);
    EXPECT_EQ(onDisk("b"), std::nullopt);
    EXPECT_EQ(onDisk("old"), 1);
    store.EndGroup();
    EXPECT_EQ(onDisk("a"), 1);
    EXPECT_EQ(onDisk("b"), 2);
    EXPECT_EQ(onDisk("old"), std::nullopt);
}

// Another process's write transaction: writes are kept and read back, the condition is said once
// however many writes meet it, and everything lands once the file is free.
TEST_F(SqlitePrefStoreTest, WritesALockedFileRefusesAreKeptAndLandLater) {
    { SqlitePrefStore create(dir.Path()); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "prefs.db").c_str(), &other), SQLITE_OK);
    // Takes the write lock at once instead of at the first write. In WAL mode readers are not
    // blocked by it, so the store below can still open and counts as persistent.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    SqlitePrefStore store(dir.Path());
    ASSERT_TRUE(store.IsPersistent());
    // Drops what opening logged, so the single warning below must come from the writes.
    log.Clear();
    for (int i = 0; i < 50; ++i) store.SetInt("CUR_LEVEL", i + 1);
    store.SetString("DIAMOND", "12.5");
    EXPECT_EQ(store.GetInt("CUR_LEVEL"), 50);
    // Counts keys, not writes: the 50 writes to CUR_LEVEL leave just the last value waiting, and
    // DIAMOND is the second.
    EXPECT_EQ(store.PendingCount(), 2u);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "locked"));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The lock is gone by now, so this call writes out the waiting values; a separate store then
    // finds 50 in the file.
    store.Save();
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(SqlitePrefStore(dir.Path(), SqlitePrefStore::DEFAULT_FILE_NAME,
                              SqlitePrefStore::Access::ReadOnly).GetInt("CUR_LEVEL"),
              50);
}

// One read-write store per folder: a second one reads the values, writes nothing, says nothing.
TEST_F(SqlitePrefStoreTest, ASecondStoreOnTheFolderReadsButNeverWrites) {
    // Held by pointer so that it can be closed halfway through the test, before the third store
    // opens.
    auto first = std::make_unique<SqlitePrefStore>(dir.Path());
    first->SetInt("CUR_LEVEL", 7);
    log.Clear();
    {
        SqlitePrefStore second(dir.Path());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_EQ(second.GetInt("CUR_LEVEL"), 7);
        // Must not reach the file: the first store still reads 7 afterwards, and so does the one
        // opened last.
        second.SetInt("CUR_LEVEL", 1);
    }
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning) + log.CountLevel(eng::LogLevel::Error), 0);
    EXPECT_EQ(first->GetInt("CUR_LEVEL"), 7);
    // Gives up the folder, so the next store becomes its writer.
    first.reset();
    SqlitePrefStore after(dir.Path());
    EXPECT_FALSE(after.HeldElsewhere());
    EXPECT_EQ(after.GetInt("CUR_LEVEL"), 7);
}

TEST(DefaultDataDirTest, FollowsXdgDataHomeElseHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. From here on the old pointers
    // serve only to tell unset from set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* want;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; unset, relative or empty, it gives
    // way to .local/share under HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/somegame"},
        {nullptr, "/home/p", "/home/p/.local/share/somegame"},
        {"relative/ignored", "/home/p", "/home/p/.local/share/somegame"},
        {"", "/home/p", "/home/p/.local/share/somegame"},
    };
    for (const Case& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(eng::DefaultDataDir("somegame"), std::filesystem::path(c.want)) << (c.xdg ? c.xdg : "(unset)");
    }

    // A variable that was unset is unset again rather than left empty, so later tests see the
    // environment they started with.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
