// The on-disk preference store: one SQLite database in the data folder, durable per write.
#pragma once

#include "engine/core/PrefStore.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// One row per key with a type tag and a column per native type. Outside a group every setter
// is one transaction, so a value is on its way to disk the moment it is set; a group's writes
// wait in memory and go in one transaction at its end.
// A write the file refuses (locked by another process, a full disk, an I/O error) stays in
// memory, is read back from there and is tried again at the next write a second later or so,
// with one warning per kind of failure; the file keeps its older, complete state meanwhile.
// A file that fails its checks is moved aside (never deleted) and the store starts empty. A
// folder or file the process may not write, a file another process keeps locked, or one that
// cannot be opened for writing is read into memory instead: the run plays from the stored values
// and saves nothing (one warning says so). Only one read-write store per data folder at a time:
// an advisory lock file beside the database; a second one reads the values and writes nothing
// (see HeldElsewhere). Main thread only.
class SqlitePrefStore final : public PrefStore {
public:
    static constexpr std::string_view DEFAULT_FILE_NAME = "prefs.db";
    // Inspect reads like ReadOnly for a tool that only looks (a dump): nothing on disk is made,
    // moved or written, and only a file that cannot be read is logged.
    enum class Access { ReadWrite, ReadOnly, Inspect };

    // Creates `dataDir` when missing. ReadWrite falls back to ReadOnly where writing is not allowed.
    explicit SqlitePrefStore(const std::filesystem::path& dataDir,
                             std::string_view fileName = DEFAULT_FILE_NAME, Access access = Access::ReadWrite);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<std::int32_t> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    std::optional<PrefValue> Get(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Checkpoints the write-ahead log into the database file and syncs it.
    void Save() override;
    std::vector<std::pair<std::string, PrefValue>> All() const override;
    void BeginGroup() override;
    void EndGroup() override;

    const std::filesystem::path& Path() const { return path_; }
    // True when another store (another game) holds this data folder: the values were read, and
    // nothing is written. Says nothing in the log; the caller decides what to tell the player.
    bool HeldElsewhere() const { return heldElsewhere_; }
    // Values set but not yet on disk (a locked or full store, or an open group).
    std::size_t PendingCount() const { return pending_.size(); }
    // The lock file's name beside the database.
    static constexpr std::string_view LOCK_SUFFIX = ".lock";
    // False when the file could not be used and values live in memory for this run.
    bool IsPersistent() const { return persistent_; }
    // True when the stored values were read into memory because the file may not be written.
    bool IsReadOnly() const { return readOnly_; }

private:
    enum class OpenResult { Ok, Damaged, Busy, Failed };
    // The kinds of write failure told apart in the log: one line each time the kind changes.
    enum class WriteFault { None, Locked, Full, Other };

    OpenResult TryOpen(const std::string& target, std::string& reason);
    bool PrepareStatements(std::string& reason);
    bool TakeFolderLock();
    void OpenInMemory();
    void OpenReadOnlyCopy(std::string_view why);
    void CloseDb();
    int Upsert(std::string_view key, PrefType type, std::int32_t i, float f, std::string_view text);
    int Upsert(std::string_view key, const PrefValue& v);
    void Write(std::string_view key, PrefType type, std::int32_t i, float f, std::string_view text);
    void Erase(std::string_view key);
    bool Flush(bool force);
    void NoteWriteFault(int rc);
    std::optional<PrefValue> Read(std::string_view key) const;
    void ReportFailure(std::string_view what) const;

    std::filesystem::path path_;
    bool persistent_ = false;
    bool readOnly_ = false;
    bool heldElsewhere_ = false;
    int lockFd_ = -1;
    int groupDepth_ = 0;
    // Set or deleted (none) but not yet in the file; std::less<> finds by string_view.
    std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    WriteFault fault_ = WriteFault::None;
    std::chrono::steady_clock::time_point retryAt_{};
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};

}  // namespace eng
