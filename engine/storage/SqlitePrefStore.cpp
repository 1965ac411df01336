#include "engine/storage/SqlitePrefStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr int TAG_INT = 0;
constexpr int TAG_FLOAT = 1;
constexpr int TAG_TEXT = 2;
constexpr int SCHEMA_VERSION = 1;
constexpr int APPLICATION_ID = 1363890258;  // "QKPR", tells our files from other SQLite files; as in CREATE_SCHEMA
// A write waits this long for another process's lock before it is kept for later: a reader such
// as --dump-prefs holds one for moments, a stuck writer must not cost the frame rate.
constexpr int WRITE_BUSY_MS = 50;
// A refused write is tried again no sooner than this, so a locked or full store costs one short
// wait a second rather than one per write.
constexpr auto RETRY_AFTER = std::chrono::seconds(1);
// Opening a store another process keeps locked: tries spread over about three seconds, then the
// values are read without writing.
constexpr int OPEN_TRIES = 15;
constexpr auto OPEN_RETRY_PAUSE = std::chrono::milliseconds(100);
constexpr int OPEN_BUSY_MS = 100;
// The last write of the run waits longer: nothing follows it.
constexpr int CLOSE_BUSY_MS = 1000;

// The CHECK clause keeps every row readable as exactly one native type. f may be NULL in
// a float row because SQLite stores a NaN as NULL; it has no declared type because a REAL
// column would keep -0 as the integer 0. One transaction, so a kill while creating it
// cannot leave a table without its version stamp.
constexpr const char* CREATE_SCHEMA = R"sql(
BEGIN;
CREATE TABLE prefs (
  key  TEXT PRIMARY KEY NOT NULL,
  type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),
  i    INTEGER CHECK (i BETWEEN -2147483648 AND 2147483647),
  f,
  s    TEXT,
  CHECK ((type = 0) = (i IS NOT NULL) AND (type = 2) = (s IS NOT NULL) AND (type = 1 OR f IS NULL))
);
PRAGMA user_version = 1;
PRAGMA application_id = 1363890258;
COMMIT;
)sql";

struct Column {
    const char* name;
    const char* type;
    int pk;
};
constexpr std::array<Column, 5> EXPECTED_COLUMNS{{
    {"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"i", "INTEGER", 0}, {"f", "", 0}, {"s", "TEXT", 0}}};

// Resets a reused statement however the caller leaves its scope.
struct StmtScope {
    sqlite3_stmt* stmt;
    ~StmtScope() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // Static is safe: every statement is stepped before the caller's text goes away.
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, index))) : std::string();
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Renames the database and its companion files to "<name>.damaged-<stamp>"; the player's
// data stays on disk for support to recover. Returns the new name of the main file.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    const std::string stamp = Timestamp();
    fs::path mainTarget;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path from = path;
        from += suffix;
        if (!Exists(from)) continue;
        fs::path to = from;
        to += ".damaged-" + stamp;
        for (int n = 2; Exists(to); ++n) {
            to = from;
            to += ".damaged-" + stamp + "-" + std::to_string(n);
        }
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            if (*suffix == '\0') {
                error = ec.message();
                return std::nullopt;
            }
            continue;  // a stale companion left in place is ignored by the new database
        }
        if (*suffix == '\0') mainTarget = to;
    }
    return mainTarget;
}

PrefValue RowValue(sqlite3_stmt* stmt, int first) {
    PrefValue v;
    switch (sqlite3_column_int(stmt, first)) {
        case TAG_INT:
            v.type = PrefType::Int;
            v.i = sqlite3_column_int(stmt, first + 1);
            break;
        case TAG_FLOAT:
            v.type = PrefType::Float;
            v.f = sqlite3_column_type(stmt, first + 2) == SQLITE_NULL
                      ? std::numeric_limits<float>::quiet_NaN()
                      : static_cast<float>(sqlite3_column_double(stmt, first + 2));
            break;
        default:
            v.type = PrefType::Text;
            v.s = ColumnText(stmt, first + 3);
            break;
    }
    return v;
}

bool Writable(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

// A file: URI for SQLite, with every byte outside the unreserved set escaped, so that no
// character of the path can add a query parameter.
std::string FileUri(const fs::path& path, const char* params) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri + "?" + params;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(const fs::path& dataDir, std::string_view fileName, Access access)
    : path_(dataDir / fs::path(std::string(fileName))) {
    std::error_code ec;
    if (access == Access::Inspect) {
        OpenReadOnlyCopy({});
        return;
    }
    if (access == Access::ReadWrite) fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir)) {
        Log::ErrorF("Preference store \"{}\": cannot create the data folder ({}); preferences are kept in memory "
                    "for this run",
                    path_.string(), ec ? ec.message() : "not a folder");
        OpenInMemory();
        return;
    }
    // Never try to repair or move aside what we may not write: read it and save nothing.
    if (access == Access::ReadOnly || !Writable(dataDir) || (Exists(path_) && !Writable(path_))) {
        OpenReadOnlyCopy("is read-only");
        return;
    }
    if (!TakeFolderLock()) {
        heldElsewhere_ = true;
        OpenReadOnlyCopy({});
        return;
    }

    std::string reason;
    OpenResult result = TryOpen(path_.string(), reason);
    for (int attempt = 1; result == OpenResult::Busy && attempt < OPEN_TRIES; ++attempt) {
        std::this_thread::sleep_for(OPEN_RETRY_PAUSE);
        result = TryOpen(path_.string(), reason);
    }
    if (result == OpenResult::Ok) {
        persistent_ = true;
        return;
    }
    // The saves are there but cannot be written now (locked, a full disk, a read-only file): play
    // from them rather than from the start, and leave the file as it is.
    if (result == OpenResult::Busy) {
        OpenReadOnlyCopy("is locked by another process (" + reason + ")");
        return;
    }
    if (result == OpenResult::Failed && Exists(path_)) {
        OpenReadOnlyCopy(reason == "the file is read-only" ? std::string("is read-only")
                                                            : "cannot be written (" + reason + ")");
        return;
    }
    if (result == OpenResult::Failed) {
        Log::ErrorF("Preference store \"{}\" cannot be used ({}); preferences are kept in memory for this run",
                    path_.string(), reason);
        OpenInMemory();
        return;
    }

    std::string moveError;
    std::optional<fs::path> movedTo = MoveAside(path_, moveError);
    if (!movedTo) {
        Log::ErrorF("Preference store \"{}\" is damaged ({}) and cannot be moved aside ({}); preferences are kept "
                    "in memory for this run",
                    path_.string(), reason, moveError);
        OpenInMemory();
        return;
    }
    std::string retryReason;
    if (TryOpen(path_.string(), retryReason) == OpenResult::Ok) {
        persistent_ = true;
        Log::ErrorF("Preference store \"{}\" is damaged ({}); moved it aside to \"{}\" and started empty",
                    path_.string(), reason, movedTo->string());
        return;
    }
    Log::ErrorF("Preference store \"{}\" is damaged ({}); moved it aside to \"{}\" but cannot create a new one "
                "({}); preferences are kept in memory for this run",
                path_.string(), reason, movedTo->string(), retryReason);
    OpenInMemory();
}

SqlitePrefStore::~SqlitePrefStore() {
    if (db_ && (!pending_.empty() || pendingDeleteAll_)) {
        sqlite3_busy_timeout(db_, CLOSE_BUSY_MS);
        if (!Flush(true)) {
            Log::ErrorF("Preference store \"{}\": {} values could not be written before closing; the file keeps "
                        "its earlier state",
                        path_.string(), pending_.size() + (pendingDeleteAll_ ? 1 : 0));
        }
    }
    CloseDb();
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool SqlitePrefStore::TakeFolderLock() {
#ifdef __EMSCRIPTEN__
    return true;  // one page per storage origin; there is no second process to keep out
#else
    fs::path lockPath = path_;
    lockPath += LOCK_SUFFIX;
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) return true;  // no lock file can be made: play unguarded rather than not at all
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    const bool held = errno == EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    return !held;  // a file system without locks guards nothing, but must not stop the game
#endif
}

SqlitePrefStore::OpenResult SqlitePrefStore::TryOpen(const std::string& target, std::string& reason) {
    const bool existed = Exists(target);
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto fail = [&](int code, std::string why) {
        reason = std::move(why);
        // Leave a damaged file exactly as found: no checkpoint of its log on close.
        if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CloseDb();
        if (IsBusy(code)) return OpenResult::Busy;
        bool damaged = IsDamage(code) || ((code & 0xff) == SQLITE_CANTOPEN && existed);
        return damaged ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, OPEN_BUSY_MS);
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // Reads the first column of the first row of `sql` as text.
    auto query = [&](const char* sql, std::string& out) {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(stmt);
            if (code == SQLITE_ROW) {
                out = ColumnText(stmt, 0);
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                out.clear();
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(stmt);
        return code;
    };

    std::string value;
    // quick_check reads every page, so a torn or overwritten file is caught here rather than
    // in the middle of play.
    if ((rc = query("PRAGMA quick_check", value)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (value != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + value.substr(0, value.find('\n')));

    std::string tableCount, version, appId;
    if ((rc = query("SELECT count(*) FROM sqlite_master", tableCount)) != SQLITE_OK ||
        (rc = query("PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = query("PRAGMA application_id", appId)) != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(db_));
    }
    if (tableCount != "0") {
        if (appId != std::to_string(APPLICATION_ID)) return fail(SQLITE_CORRUPT, "not a preference database");
        if (version != std::to_string(SCHEMA_VERSION)) {
            return fail(SQLITE_CORRUPT, "unknown schema version " + version);
        }
        sqlite3_stmt* info = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &info, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
        std::size_t n = 0;
        bool matches = true;
        while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
            if (n >= EXPECTED_COLUMNS.size() || ColumnText(info, 1) != EXPECTED_COLUMNS[n].name ||
                ColumnText(info, 2) != EXPECTED_COLUMNS[n].type || sqlite3_column_int(info, 5) != EXPECTED_COLUMNS[n].pk) {
                matches = false;
            }
            ++n;
        }
        sqlite3_finalize(info);
        if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
        if (!matches || n != EXPECTED_COLUMNS.size()) return fail(SQLITE_CORRUPT, "unexpected table layout");
    }

    // Only now write to the file, so a file rejected above is left exactly as found.
    // WAL with synchronous=NORMAL: a commit is complete once its frames are written into the
    // -wal file, which then lives in the OS page cache; that survives the death of the
    // process (kill -9, a crash), so every value set before it reads back. Only a power cut
    // or OS crash can drop the newest commits, and even then the file stays consistent.
    // FULL would add an fsync to every setter on the main thread; Save() syncs explicitly.
    if ((rc = query("PRAGMA journal_mode=WAL", value)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (value != "wal") return fail(SQLITE_ERROR, "cannot switch to write-ahead logging");
    if ((rc = query("PRAGMA synchronous=NORMAL", value)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    // The file grows by every level's stored layout; a small page cache keeps that out of memory
    // (reads of a key are rare and the OS caches the file anyway).
    if ((rc = sqlite3_exec(db_, "PRAGMA cache_size=-64", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db_));

    if (tableCount == "0") {
        char* err = nullptr;
        rc = sqlite3_exec(db_, CREATE_SCHEMA, nullptr, nullptr, &err);
        std::string why = err ? err : "";
        sqlite3_free(err);
        if (rc != SQLITE_OK) return fail(rc, "cannot create the table: " + why);
    }

    if (!PrepareStatements(reason)) return fail(sqlite3_errcode(db_), reason);
    sqlite3_busy_timeout(db_, WRITE_BUSY_MS);
    return OpenResult::Ok;
}

bool SqlitePrefStore::PrepareStatements(std::string& reason) {
    struct Def {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Def defs[] = {
        {&upsert_,
         "INSERT INTO prefs (key, type, i, f, s) VALUES (?1, ?2, ?3, ?4, ?5) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, i = excluded.i, f = excluded.f, s = excluded.s"},
        {&select_, "SELECT type, i, f, s FROM prefs WHERE key = ?1"},
        {&exists_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&all_, "SELECT key, type, i, f, s FROM prefs ORDER BY key"},
    };
    for (const Def& def : defs) {
        if (sqlite3_prepare_v3(db_, def.sql, -1, SQLITE_PREPARE_PERSISTENT, def.stmt, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SqlitePrefStore::OpenInMemory() {
    persistent_ = false;
    std::string reason;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
        sqlite3_exec(db_, CREATE_SCHEMA, nullptr, nullptr, nullptr) == SQLITE_OK && PrepareStatements(reason)) {
        return;
    }
    // Out of memory: every operation becomes a no-op that reads as absent.
    CloseDb();
}

void SqlitePrefStore::OpenReadOnlyCopy(std::string_view state) {
    OpenInMemory();
    readOnly_ = true;
    std::size_t copied = 0;
    std::string why;
    if (Exists(path_)) {
        // mode=ro reads the write-ahead log too; immutable serves a folder where not even the
        // log's index may be made (the newest unsaved commits are then not seen).
        for (const char* params : {"mode=ro", "immutable=1"}) {
            sqlite3* file = nullptr;
            const std::string uri = FileUri(path_, params);
            int rc = sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
            sqlite3_stmt* rows = nullptr;
            if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(file, "SELECT key, type, i, f, s FROM prefs", -1, &rows, nullptr);
            std::vector<std::pair<std::string, PrefValue>> values;
            while (rc == SQLITE_OK && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
                values.emplace_back(ColumnText(rows, 0), RowValue(rows, 1));
                rc = SQLITE_OK;
            }
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            if (rc != SQLITE_OK) why = file ? sqlite3_errmsg(file) : sqlite3_errstr(rc);
            sqlite3_finalize(rows);
            sqlite3_close_v2(file);
            if (rc != SQLITE_OK) continue;
            for (const auto& [key, v] : values) Upsert(key, v);
            copied = values.size();
            why.clear();
            break;
        }
    }
    if (state.empty()) {  // the caller says why; a store that cannot be read is still named
        if (!why.empty()) Log::ErrorF("Preference store \"{}\" cannot be read ({})", path_.string(), why);
        return;
    }
    if (!why.empty()) {
        Log::WarningF("Preference store \"{}\" {} and cannot be read ({}); playing from the start, nothing "
                      "will be saved this run",
                      path_.string(), state, why);
    } else {
        Log::WarningF("Preference store \"{}\" {}; playing from its {} stored values, nothing will be "
                      "saved this run",
                      path_.string(), state, copied);
    }
}

void SqlitePrefStore::CloseDb() {
    for (sqlite3_stmt** stmt : {&upsert_, &select_, &exists_, &delete_, &deleteAll_, &all_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefStore::ReportFailure(std::string_view what) const {
    Log::ErrorF("Preference store \"{}\": {} failed: {}", path_.string(), what, db_ ? sqlite3_errmsg(db_) : "closed");
}

int SqlitePrefStore::Upsert(std::string_view key, PrefType type, std::int32_t i, float f, std::string_view text) {
    if (!upsert_) return SQLITE_MISUSE;
    StmtScope scope{upsert_};
    BindText(upsert_, 1, key);
    switch (type) {
        case PrefType::Int:
            sqlite3_bind_int(upsert_, 2, TAG_INT);
            sqlite3_bind_int(upsert_, 3, i);
            break;
        case PrefType::Float:
            sqlite3_bind_int(upsert_, 2, TAG_FLOAT);
            sqlite3_bind_double(upsert_, 4, f);
            break;
        case PrefType::Text:
            sqlite3_bind_int(upsert_, 2, TAG_TEXT);
            // Bound straight from the caller's text: layouts are several KB and written often.
            BindText(upsert_, 5, text);
            break;
    }
    return sqlite3_step(upsert_);
}

int SqlitePrefStore::Upsert(std::string_view key, const PrefValue& v) { return Upsert(key, v.type, v.i, v.f, v.s); }

void SqlitePrefStore::Write(std::string_view key, PrefType type, std::int32_t i, float f, std::string_view text) {
    if (!db_) return;
    // The common case goes straight to the file, without a copy of the value.
    if (groupDepth_ == 0 && pending_.empty() && !pendingDeleteAll_) {
        int rc = Upsert(key, type, i, f, text);
        if (rc == SQLITE_DONE) return;
        NoteWriteFault(rc);
    }
    PrefValue v;
    v.type = type;
    v.i = i;
    v.f = f;
    if (type == PrefType::Text) v.s = std::string(text);
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second = std::move(v);
    } else {
        pending_.emplace(std::string(key), std::move(v));
    }
    if (groupDepth_ == 0) Flush(false);
}

void SqlitePrefStore::Erase(std::string_view key) {
    if (!db_) return;
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second.reset();
    } else {
        pending_.emplace(std::string(key), std::nullopt);
    }
    if (groupDepth_ == 0) Flush(false);
}

// Everything pending in one transaction: a group, or the writes a locked or full store refused,
// reach the file together or not at all.
bool SqlitePrefStore::Flush(bool force) {
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (!db_) return false;
    if (!force && fault_ != WriteFault::None && std::chrono::steady_clock::now() < retryAt_) return false;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    auto step = [&](sqlite3_stmt* stmt) {
        StmtScope scope{stmt};
        int code = sqlite3_step(stmt);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    };
    if (rc == SQLITE_OK && pendingDeleteAll_) rc = step(deleteAll_);
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        if (it->second) {
            rc = Upsert(it->first, *it->second);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        } else {
            BindText(delete_, 1, it->first);
            rc = step(delete_);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int failed = rc;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        NoteWriteFault(failed);
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    if (fault_ != WriteFault::None) {
        Log::InfoF("Preference store \"{}\": writing again, the values kept in memory are saved", path_.string());
        fault_ = WriteFault::None;
    }
    return true;
}

void SqlitePrefStore::NoteWriteFault(int rc) {
    retryAt_ = std::chrono::steady_clock::now() + RETRY_AFTER;
    const int primary = rc & 0xff;
    // A file at its size limit refuses the whole write (an I/O error) or part of it (full): one cause.
    const bool noSpace = primary == SQLITE_FULL || rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_SHMSIZE;
    WriteFault kind = IsBusy(rc) ? WriteFault::Locked : noSpace ? WriteFault::Full : WriteFault::Other;
    if (kind == fault_) return;
    fault_ = kind;
    const char* what = kind == WriteFault::Locked ? "another process keeps the file locked"
                       : kind == WriteFault::Full ? "the disk is full or refuses to grow the file"
                                                  : "a write failed";
    Log::WarningF("Preference store \"{}\": {} ({}); keeping the unsaved values in memory and trying again",
                  path_.string(), what, sqlite3_errstr(rc));
}

void SqlitePrefStore::SetInt(std::string_view key, std::int32_t value) { Write(key, PrefType::Int, value, 0.f, {}); }

void SqlitePrefStore::SetFloat(std::string_view key, float value) { Write(key, PrefType::Float, 0, value, {}); }

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    Write(key, PrefType::Text, 0, 0.f, value);
}

void SqlitePrefStore::BeginGroup() { ++groupDepth_; }

void SqlitePrefStore::EndGroup() {
    if (groupDepth_ > 0 && --groupDepth_ == 0) Flush(false);
}

std::optional<PrefValue> SqlitePrefStore::Read(std::string_view key) const {
    if (!select_) return std::nullopt;
    StmtScope scope{select_};
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return RowValue(select_, 0);
    if (rc != SQLITE_DONE) ReportFailure("reading a value");
    return std::nullopt;
}

std::optional<PrefValue> SqlitePrefStore::Get(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (pendingDeleteAll_) return std::nullopt;
    return Read(key);
}

std::optional<std::int32_t> SqlitePrefStore::GetInt(std::string_view key) const {
    auto v = Get(key);
    if (v && v->type == PrefType::Int) return v->i;
    return std::nullopt;
}

std::optional<float> SqlitePrefStore::GetFloat(std::string_view key) const {
    auto v = Get(key);
    if (v && v->type == PrefType::Float) return v->f;
    return std::nullopt;
}

std::optional<std::string> SqlitePrefStore::GetString(std::string_view key) const {
    auto v = Get(key);
    if (v && v->type == PrefType::Text) return std::move(v->s);
    return std::nullopt;
}

bool SqlitePrefStore::HasKey(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
    if (pendingDeleteAll_ || !exists_) return false;
    StmtScope scope{exists_};
    BindText(exists_, 1, key);
    int rc = sqlite3_step(exists_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("looking up a key");
    return rc == SQLITE_ROW;
}

void SqlitePrefStore::DeleteKey(std::string_view key) { Erase(key); }

void SqlitePrefStore::DeleteAll() {
    if (!db_) return;
    pending_.clear();
    pendingDeleteAll_ = true;
    if (groupDepth_ == 0) Flush(false);
}

void SqlitePrefStore::Save() {
    if (!db_) return;
    // A store that refuses writes has said so already; its checkpoint would only fail again.
    if (groupDepth_ == 0 && !Flush(true)) return;
    if (!persistent_) return;
    // TRUNCATE also syncs the database file, making earlier writes safe against power loss.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_BUSY) {
        Log::WarningF("Preference store \"{}\": checkpoint deferred, another process is reading", path_.string());
    } else if (rc != SQLITE_OK) {
        ReportFailure("checkpoint");
    }
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefStore::All() const {
    std::vector<std::pair<std::string, PrefValue>> out;
    if (!all_) return out;
    if (!pendingDeleteAll_) {
        StmtScope scope{all_};
        int rc;
        while ((rc = sqlite3_step(all_)) == SQLITE_ROW) out.emplace_back(ColumnText(all_, 0), RowValue(all_, 1));
        if (rc != SQLITE_DONE) ReportFailure("listing keys");
    }
    if (pending_.empty()) return out;
    // Both are sorted byte-wise by key: merge the pending values over the stored ones.
    std::vector<std::pair<std::string, PrefValue>> merged;
    merged.reserve(out.size() + pending_.size());
    auto stored = out.begin();
    for (const auto& [key, value] : pending_) {
        for (; stored != out.end() && stored->first < key; ++stored) merged.push_back(std::move(*stored));
        if (stored != out.end() && stored->first == key) ++stored;
        if (value) merged.emplace_back(key, *value);
    }
    for (; stored != out.end(); ++stored) merged.push_back(std::move(*stored));
    return merged;
}

}  // namespace eng
