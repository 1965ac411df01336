// A preference file that cannot be used is moved aside untouched and the store starts empty.
#include "engine/core/Log.h"
#include "engine/storage/SqlitePrefStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <regex>

namespace {

namespace fs = std::filesystem;
using eng::SqlitePrefStore;

// A plain sqlite3_open creates a missing file, so the ForeignTable and WrongColumns cases can
// build a database without a store having made one first. The ASSERT macros return from the
// enclosing function, which is why this helper returns void; a failed one ends ExecSql alone, not
// the test that called it.
void ExecSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough rows to span many pages, closed so that all of it is in the file.
void FillRealStore(const fs::path& dir) {
    SqlitePrefStore store(dir);
    // 400 texts of 300 characters come to 120,000 bytes, which leaves plenty of pages behind the
    // first for the truncating and overwriting cases to hit.
    for (int i = 0; i < 400; ++i) store.SetString("ColorMapData" + std::to_string(i), std::string(300, 'a' + i % 26));
}

std::vector<fs::path> DamagedCopies(const fs::path& dir, const std::string& name) {
    // Dots and dashes in the name are escaped to match literally: "prefs.db-wal" becomes
    // "prefs\.db\-wal". The optional "-N" at the end admits a second copy whose date and time
    // digits are the same.
    const std::regex pattern(std::regex_replace(name, std::regex(R"([.\-])"), R"(\$&)") +
                             R"(\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // regex_match must cover the whole file name, so a copy of "prefs.db-wal" does not count
        // as one of "prefs.db".
        if (std::regex_match(entry.path().filename().string(), pattern)) out.push_back(entry.path());
    }
    return out;
}

struct DamageCase {
    const char* name;
    // Gets the folder rather than the file, so that a case can run a real store in it or put a
    // directory where the file belongs.
    std::function<void(const fs::path& dir)> damage;
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    GetParam().damage(dir.Path());
    // In the FolderInTheWay case the path is a directory with no bytes to read, so the content
    // comparison below is skipped.
    const bool wasFile = fs::is_regular_file(file);
    const std::string before = wasFile ? ReadAll(file) : "";

    {
        // The block closes the store before the folder is listed and opened again. It also ends
        // this capture, so the error counted here is not counted for the reopened store.
        eng::LogCapture log;
        SqlitePrefStore store(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.All().empty());
        ASSERT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, file.string()));
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "moved it aside"));
        // Written to the replacement file and read back below, which shows that the store really
        // persists after the move.
        store.SetInt("CUR_LEVEL", 3);
    }

    auto copies = DamagedCopies(dir.Path(), "prefs.db");
    ASSERT_EQ(copies.size(), 1u);
    if (wasFile) {
        // Compared as a flag: a diff of two database images helps nobody.
        EXPECT_TRUE(ReadAll(copies[0]) == before) << "the moved file differs from the damaged one";
    }

    eng::LogCapture log;
    SqlitePrefStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("CUR_LEVEL"), 3);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"NotADatabase",
                   [](const fs::path& dir) { WriteAll(dir / "prefs.db", std::string(5000, '#') + "not sqlite"); }},
        DamageCase{"Truncated",
                   [](const fs::path& dir) {
                       FillRealStore(dir);
                       fs::resize_file(dir / "prefs.db", fs::file_size(dir / "prefs.db") / 2);
                   }},
        DamageCase{"OverwrittenPages",
                   [](const fs::path& dir) {
                       FillRealStore(dir);
                       std::string bytes = ReadAll(dir / "prefs.db");
                       // Overwrites bytes 4096 to 12287 and leaves the first 4096, SQLite's
                       // 100-byte header among them, so the file still looks like a database from
                       // its start. For example, byte 4097 becomes 131.
                       for (std::size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = char(i * 131);
                       WriteAll(dir / "prefs.db", bytes);
                   }},
        DamageCase{"ForeignTable",
                   [](const fs::path& dir) { ExecSql(dir / "prefs.db", "CREATE TABLE users(name TEXT)"); }},
        DamageCase{"WrongColumns",
                   [](const fs::path& dir) {
                       ExecSql(dir / "prefs.db",
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB);"
                               "PRAGMA application_id = 1363890258; PRAGMA user_version = 1;");
                   }},
        DamageCase{"NewerSchemaVersion",
                   [](const fs::path& dir) {
                       { SqlitePrefStore store(dir); store.SetInt("x", 1); }
                       // The inner braces above have closed the store by now. Its table and row
                       // stay as they were, so the version number is all that sets this file apart
                       // from a normal one.
                       ExecSql(dir / "prefs.db", "PRAGMA user_version = 2");
                   }},
        DamageCase{"FolderInTheWay", [](const fs::path& dir) { fs::create_directory(dir / "prefs.db"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreCompanions, LogAndSharedMemoryFilesMoveAlongWithTheDatabase) {
    TempDir dir;
    WriteAll(dir.Path() / "prefs.db", std::string(4096, 'z'));
    // SQLite finds these two files by the database's name, so if they stayed behind they would sit
    // beside the fresh database as if they were its own.
    WriteAll(dir.Path() / "prefs.db-wal", "old log");
    WriteAll(dir.Path() / "prefs.db-shm", "old shm");
    {
        eng::LogCapture log;
        SqlitePrefStore store(dir.Path());
        EXPECT_TRUE(store.All().empty());
    }
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
        auto copies = DamagedCopies(dir.Path(), name);
        ASSERT_EQ(copies.size(), 1u) << name;
    }
    EXPECT_EQ(ReadAll(DamagedCopies(dir.Path(), "prefs.db-wal")[0]), "old log");
}

TEST(DamagedStoreCompanions, ASecondDamageInTheSameSecondKeepsTheFirstCopy) {
    TempDir dir;
    eng::LogCapture log;
    for (const char* garbage : {"first garbage", "second garbage"}) {
        WriteAll(dir.Path() / "prefs.db", std::string(4096, '#') + garbage);
        // Moves the garbage aside, leaves a fresh file and closes at the end of the pass, so the
        // next WriteAll replaces that fresh file and not the first copy.
        SqlitePrefStore store(dir.Path());
    }
    auto copies = DamagedCopies(dir.Path(), "prefs.db");
    // Holds whether or not the clock ticks between the passes: the names differ either by their
    // time digits or by the extra number.
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& copy : copies) contents.push_back(ReadAll(copy));
    std::sort(contents.begin(), contents.end());
    EXPECT_NE(contents[0], contents[1]);
}

}  // namespace
