// The on-disk preference store: one SQLite database in the data folder, durable per write.
#pragma once

#include "engine/core/PrefStore.h"

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// One row per key with a type tag and a column per native type. Every setter is one
// upsert in its own transaction, so a value is on its way to disk the moment it is set.
// A file that cannot be opened or fails its checks is moved aside (never deleted) and the
// store starts empty; when even that is impossible it keeps values in memory for the run.
// A folder or file the process may not write is read into memory instead: the run plays from
// the stored values and saves nothing (one warning says so). Main thread only.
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
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Checkpoints the write-ahead log into the database file and syncs it.
    void Save() override;
    std::vector<std::pair<std::string, PrefValue>> All() const override;

    const std::filesystem::path& Path() const { return path_; }
    // False when the file could not be used and values live in memory for this run.
    bool IsPersistent() const { return persistent_; }
    // True when the stored values were read into memory because the file may not be written.
    bool IsReadOnly() const { return readOnly_; }

private:
    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult TryOpen(const std::string& target, std::string& reason);
    bool PrepareStatements(std::string& reason);
    void OpenInMemory();
    void OpenReadOnlyCopy(bool quiet = false);
    void CloseDb();
    void Upsert(std::string_view key, PrefType type, std::int32_t i, float f, std::string_view text);
    std::optional<PrefValue> Read(std::string_view key) const;
    void Exec(sqlite3_stmt* stmt, std::string_view what) const;
    void ReportFailure(std::string_view what) const;

    std::filesystem::path path_;
    bool persistent_ = false;
    bool readOnly_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};

}  // namespace eng
