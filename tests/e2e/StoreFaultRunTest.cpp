// The real binary on a store it cannot use as usual: another game on the folder, a store another
// process keeps locked, a file that may not grow. The saves on disk must never go back, and each
// condition is said once, not once per write.
#include "RunFixture.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace e2e {
namespace {

int CountContaining(const std::string& text, const std::string& part) {
    int n = 0;
    for (const std::string& l : Lines(text)) n += l.find(part) != std::string::npos;
    return n;
}

// Another process's write transaction on the store, as the sqlite3 shell's BEGIN IMMEDIATE holds it.
class HeldTransaction {
public:
    explicit HeldTransaction(const fs::path& db, bool rollbackJournal = false) {
        sqlite3_open(db.c_str(), &db_);
        if (rollbackJournal) sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldTransaction() {
        Release();
        sqlite3_close(db_);
    }
    void Release() {
        if (ok_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        ok_ = false;
    }
    bool Ok() const { return ok_; }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

class StoreFaultRun : public BinaryRun {
protected:
    fs::path Db() const { return dir / "data" / "prefs.db"; }
    void StoreLevel(int level) {
        FinishTutorials();
        eng::SqlitePrefStore store(dir / "data");
        store.SetInt("CUR_LEVEL", level);
    }
    std::optional<int> StoredLevel() {
        eng::SqlitePrefStore store(dir / "data", eng::SqlitePrefStore::DEFAULT_FILE_NAME,
                                   eng::SqlitePrefStore::Access::ReadOnly);
        return store.GetInt("CUR_LEVEL");
    }
    static int StateLevel(const RunResult& r) {
        const auto states = States(r.out);
        return states.empty() ? -1 : states.back()["level"].get<int>();
    }
    // Lines of the run's log about the store.
    static int StoreLines(const RunResult& r) { return CountContaining(r.err, "prefs.db"); }
};

TEST_F(StoreFaultRun, ASecondGameOnTheFolderSaysSoAndLeavesTheSavesAlone) {
    StoreLevel(3);
    const std::string before = ReadAll(Db());
    // What a running game holds: the lock file beside the store.
    const fs::path lockFile = dir / "data" / "prefs.db.lock";
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const RunResult r = Start("--headless --autoplay --levels 2 --seed 1");
    ::close(fd);
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_EQ(CountContaining(r.err, "another game is running on the data folder"), 1) << r.err;
    EXPECT_TRUE(LinesStarting(r.out, "LEVEL ").empty()) << r.out;
    EXPECT_EQ(ReadAll(Db()), before);
    // Once the first game is gone the folder plays again.
    EXPECT_EQ(Start("--headless --autoplay --levels 1 --seed 1 --quiet").exitCode, 0);
    EXPECT_EQ(StoredLevel(), 4);
}

// The stored level after each case must be `want`; the store's lines are at most `maxLines`.
TEST_F(StoreFaultRun, AStoreThatCannotBeWrittenNeverLosesOrLowersTheSaves) {
    struct Case {
        const char* what;
        int storedLevel;
        std::string prefix;  // shell words before the binary: limits for the run
        std::string args;
        enum { NoLock, Locked, LockedRollbackJournal } hold;
        bool releaseAfterFirstWin;  // the lock is let go once the first level is won
        int playedLevel;  // the level the run plays from, -1 when not dumped
        int wantStored;
        int maxLines;
    };
    const std::string play3 = "--headless --autoplay --levels 3 --seed 1";
    const Case cases[] = {
        // Every write waits a moment and is kept; once the other process lets go, all of them land.
        {"store locked during play, then released", 3, "", play3,
         Case::Locked, true, -1, 6, 2},
        // A rollback-journal file cannot even be switched to our mode: read it, play from it, write nothing.
        {"rollback-journal store locked at start", 30, "", "--headless --seconds 1 --dump-state",
         Case::LockedRollbackJournal, false, 30, 30, 1},
        // No room even for the store's shared-memory index: the saves are read and kept as they are.
        {"full disk at start", 5, "ulimit -f 16; trap '' XFSZ; ", "--headless --seconds 1 --dump-state", Case::NoLock,
         false, 5, 5, 1},
        // The write-ahead log reaches its size limit after a few levels: play goes on, the file keeps a
        // complete earlier state.
        {"disk fills during play", 3, "ulimit -f 256; trap '' XFSZ; ", "--headless --autoplay --levels 8 --seed 1",
         Case::NoLock, false, -1, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        StoreLevel(c.storedLevel);
        std::unique_ptr<HeldTransaction> held;
        if (c.hold != Case::NoLock) {
            held = std::make_unique<HeldTransaction>(Db(), c.hold == Case::LockedRollbackJournal);
            ASSERT_TRUE(held->Ok());
        }
        std::thread release;
        if (c.releaseAfterFirstWin) {
            release = std::thread([this, &held] {
                for (int i = 0; i < 6000 && ReadAll(dir / "out.txt").find(" WON ") == std::string::npos; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                held->Release();
            });
        }
        fs::remove(dir / "out.txt");
        const RunResult r = Start(c.args, c.prefix);
        if (release.joinable()) release.join();
        held.reset();
        EXPECT_EQ(r.exitCode, 0) << r.err;
        if (c.playedLevel > 0) {
            EXPECT_EQ(StateLevel(r), c.playedLevel) << r.out;
        }
        EXPECT_LE(StoreLines(r), c.maxLines) << r.err;
        // The file opens as it is, never moved aside, and holds the stored progress or more.
        EXPECT_EQ(CountContaining(r.err, "damaged"), 0) << r.err;
        const std::optional<int> stored = StoredLevel();
        ASSERT_TRUE(stored.has_value());
        if (c.wantStored > 0) {
            EXPECT_EQ(*stored, c.wantStored);
        } else {
            EXPECT_GE(*stored, c.storedLevel);
        }
        for (const auto& entry : fs::directory_iterator(dir / "data"))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos);
    }
}

}  // namespace
}  // namespace e2e
