// The desktop backend: one SQLite file, "prefs.sqlite", in the user's data directory.
//
// Schema (version 1, marked by PRAGMA application_id and user_version):
//   prefs(key TEXT PRIMARY KEY, type 'int' | 'float', value INTEGER)
// A float is stored as its 32 bits read as a signed int: SQLite's REAL would turn -0.0 into
// 0 and NaN into NULL, and every value must come back bit for bit.
//
// A save replaces every row inside one transaction, so the file always holds one whole
// save. The player's file is precious: one whose content is shown to be damaged is renamed
// aside, never written over; on any other trouble (a lock held by another process, an I/O
// error, a file that will not open) it is left alone and this launch runs in memory.
//
// A save during play allocates nothing once the first has run: its four statements are
// prepared once per open file, and SQLite's own memory is reused (sqlite_memory.h).
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/backends/sqlite_memory.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kApplicationId = 0x564D5046;  // "VMPF"
constexpr int kSchemaVersion = 1;
// How long a save during play waits for another process's lock: a frame's worth at most. A
// save that meets the lock fails (the store stays in memory) and the next save point tries
// again; only the start, which has nothing to play without the store, waits longer.
constexpr int kSaveLockWaitMs = 4;

// SQLite takes an allocator only before it starts: chosen as the program loads, before
// anything (a test's own file system, the first store) can start it.
[[maybe_unused]] const bool kMemoryReused = sqlite_memory::Install();

std::string CreateSchemaSql() {
    return "CREATE TABLE prefs ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
           " value INTEGER NOT NULL CHECK (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
           ") WITHOUT ROWID;"
           "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
           "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

bool IsBusy(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only content shown to be damaged: not a database, corrupt pages.
bool IsDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The integrity check reports a page it could not read as "unable to get the page. error
// code=N"; it is damage only when N is.
bool IoErrorInCheck(const std::string& result) {
    const std::string marker = "error code=";
    for (size_t at = result.find(marker); at != std::string::npos; at = result.find(marker, at + 1)) {
        const int code = std::atoi(result.c_str() + at + marker.size());
        if (!IsDamage(code)) return true;
    }
    return false;
}

// Why an open failed, which decides what happens to the file.
enum class OpenResult {
    Ok,
    Busy,         // another process holds a lock: leave the file alone
    Damaged,      // its content is not a store we can read: move it aside
    Unavailable,  // anything else (I/O error, cannot open or create): leave it, run in memory
};

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

class SqlitePrefBackend final : public PrefBackend {
public:
    SqlitePrefBackend(std::string dataDir, int busyTimeoutMs)
        : dir_(std::move(dataDir)), path_((fs::path(dir_) / kSqlitePrefFileName).string()),
          busyTimeoutMs_(busyTimeoutMs) {}
    ~SqlitePrefBackend() override { Close(); }

    PrefMap Load() override {
        Close();
        keepOff_ = false;
        std::error_code ec;
        fs::create_directories(dir_, ec);
        if (ec) {
            LogWarning("prefs: cannot create the data directory " + dir_ + " (" + ec.message() +
                       "); preferences are kept in memory only for this launch");
            return {};
        }

        PrefMap contents;
        std::string reason;
        OpenResult r = Open(contents, reason, busyTimeoutMs_);
        // An error that is not damage may pass (a read that failed once): one more try.
        if (r == OpenResult::Unavailable) {
            Close();
            contents.clear();
            r = Open(contents, reason, busyTimeoutMs_);
        }
        if (r == OpenResult::Ok) {
            sqlite3_busy_timeout(db_, kSaveLockWaitMs);
            return contents;
        }
        Close();

        if (r == OpenResult::Busy) {
            LogWarning("prefs: " + path_ + " is locked by another process (" + reason +
                       "); it is left untouched and preferences are kept in memory only for this launch");
            return {};
        }
        if (r == OpenResult::Unavailable) {
            LogWarning("prefs: cannot open " + path_ + " (" + reason +
                       "); it is left untouched and preferences are kept in memory for now");
            return {};
        }

        std::string aside;
        std::string moveError;
        if (!MoveAside(aside, moveError)) {
            LogWarning("prefs: " + path_ + " cannot be read as a preference store (" + reason +
                       ") and could not be moved aside to " + aside + " (" + moveError +
                       "); it is left untouched and preferences are kept in memory only for this launch");
            return {};
        }
        LogWarning("prefs: " + path_ + " cannot be read as a preference store (" + reason +
                   "); moved it aside to " + aside + " and starting fresh");

        // The path is free now; a fresh file goes in its place.
        contents.clear();
        r = Open(contents, reason, busyTimeoutMs_);
        if (r != OpenResult::Ok) {
            Close();
            LogWarning("prefs: cannot create a fresh " + path_ + " (" + reason +
                       "); preferences are kept in memory for now");
        }
        return {};
    }

    bool Store(const PrefMap& contents) override {
        // Without a readable file of ours there is nowhere safe to write; Load said so.
        if (!db_ && !Reopen()) return false;
        std::string error;
        if (WriteAll(contents, error)) return true;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        LogWarning("prefs: could not save preferences to " + path_ + " (" + error +
                   "); the previous save is kept");
        return false;
    }

private:
    // After a start that ran in memory, each save tries the file again. It is written only
    // if it holds nothing this launch would lose: a save it could not read at start stays
    // as it is (the next launch reads it), and this launch goes on in memory.
    bool Reopen() {
        if (keepOff_) return false;
        std::error_code ec;
        fs::create_directories(dir_, ec);
        if (ec) return false;
        PrefMap onDisk;
        std::string reason;
        // During play a save must not stall the frame waiting for another process's lock.
        if (Open(onDisk, reason, 0) != OpenResult::Ok) {
            Close();
            return false;
        }
        if (!onDisk.empty()) {
            Close();
            keepOff_ = true;
            LogWarning("prefs: " + path_ + " can be read again, but holds a save this launch did not load; "
                       "it is left as it is and this launch's preferences stay in memory");
            return false;
        }
        sqlite3_busy_timeout(db_, kSaveLockWaitMs);
        return true;
    }

    void Close() {
        for (sqlite3_stmt*& s : saveSteps_) {
            sqlite3_finalize(s);
            s = nullptr;
        }
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    std::string Error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

    OpenResult Open(PrefMap& contents, std::string& reason, int lockWaitMs) {
        bool existed = Exists(path_);
        int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            reason = Error();
            // A directory in the file's place is plainly no store; any other file that will
            // not open (no permission, an I/O error) may be a good save: leave it.
            std::error_code ec;
            return existed && fs::is_directory(path_, ec) ? OpenResult::Damaged : OpenResult::Unavailable;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, lockWaitMs);
        // The file comes from disk, not from us: let nothing in it run code.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

        // Read everything inside one read transaction so it is one consistent save.
        rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, reason);
        OpenResult r = ReadStore(contents, reason);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        // Set once the file has been read: before, it would wait for a lock of its own.
        if (r == OpenResult::Ok) {
            rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) r = Fail(rc, reason);
        }
        if (r == OpenResult::Ok && needsSchema_) r = CreateSchema(reason);
        return r;
    }

    OpenResult Fail(int rc, std::string& reason) {
        reason = Error();
        if (IsBusy(rc)) return OpenResult::Busy;
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }

    // Runs a query that yields one integer (a pragma, a count).
    OpenResult QueryInt(const char* sql, int64_t& out, std::string& reason) {
        Statement s(db_, sql);
        if (s.prepareResult() != SQLITE_OK) return Fail(s.prepareResult(), reason);
        int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) return Fail(rc, reason);
        out = sqlite3_column_int64(s.get(), 0);
        return OpenResult::Ok;
    }

    OpenResult ReadStore(PrefMap& contents, std::string& reason) {
        needsSchema_ = false;
        // quick_check reads every page, so a truncated or damaged file is caught here
        // and not halfway through a game.
        {
            Statement check(db_, "PRAGMA quick_check(1)");
            if (check.prepareResult() != SQLITE_OK) return Fail(check.prepareResult(), reason);
            int rc = sqlite3_step(check.get());
            if (rc != SQLITE_ROW) return Fail(rc, reason);
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            std::string result = text ? text : "";
            if (result != "ok") {
                reason = "integrity check: " + result;
                // A page the check could not read for an I/O error says nothing about the
                // content: that is a read that failed, not damage.
                return IoErrorInCheck(result) ? OpenResult::Unavailable : OpenResult::Damaged;
            }
        }
        int64_t appId = 0, version = 0, objects = 0, tables = 0;
        if (auto r = QueryInt("PRAGMA application_id", appId, reason); r != OpenResult::Ok) return r;
        if (auto r = QueryInt("PRAGMA user_version", version, reason); r != OpenResult::Ok) return r;
        if (auto r = QueryInt("SELECT count(*) FROM sqlite_schema", objects, reason); r != OpenResult::Ok) return r;
        if (auto r = QueryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", tables,
                              reason);
            r != OpenResult::Ok)
            return r;

        if (appId == 0 && version == 0 && objects == 0) {
            needsSchema_ = true;  // a new (or empty) file
            return OpenResult::Ok;
        }
        if (appId != kApplicationId || version != kSchemaVersion || tables != 1) {
            reason = "not a version " + std::to_string(kSchemaVersion) + " preference store (application_id " +
                     std::to_string(appId) + ", user_version " + std::to_string(version) + ")";
            return OpenResult::Damaged;
        }

        Statement rows(db_, "SELECT key, type, value, typeof(key), typeof(value) FROM prefs");
        if (rows.prepareResult() != SQLITE_OK) return Fail(rows.prepareResult(), reason);
        int rc;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.get();
            auto str = [&](int col) {
                auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
                return std::string(p ? p : "", size_t(sqlite3_column_bytes(s, col)));
            };
            std::string key = str(0), type = str(1);
            int64_t value = sqlite3_column_int64(s, 2);
            bool ok = str(3) == "text" && str(4) == "integer" && IsValidPrefKey(key) &&
                      value >= INT32_MIN && value <= INT32_MAX && (type == "int" || type == "float");
            if (!ok) {
                reason = "a damaged entry";
                return OpenResult::Damaged;
            }
            auto bits = static_cast<uint32_t>(static_cast<int32_t>(value));
            contents.insert_or_assign(
                std::move(key), PrefValue::FromBits(type == "int" ? PrefValue::Type::Int : PrefValue::Type::Float, bits));
        }
        if (rc != SQLITE_DONE) return Fail(rc, reason);
        return OpenResult::Ok;
    }

    OpenResult CreateSchema(std::string& reason) {
        std::string sql = "BEGIN IMMEDIATE;" + CreateSchemaSql() + "COMMIT;";
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return OpenResult::Ok;
        reason = Error();
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return IsBusy(rc) ? OpenResult::Busy : OpenResult::Unavailable;
    }

    // The statements of a save, prepared at the first save on an open file and kept.
    enum SaveStep { kBegin, kClear, kInsert, kCommit, kSaveSteps };

    bool PrepareSaveSteps(std::string& error) {
        static constexpr const char* kSql[kSaveSteps] = {
            "BEGIN IMMEDIATE", "DELETE FROM prefs", "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", "COMMIT"};
        for (int i = 0; i < kSaveSteps; ++i) {
            if (saveSteps_[i]) continue;
            if (sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &saveSteps_[i], nullptr) != SQLITE_OK) {
                error = Error();
                return false;
            }
        }
        return true;
    }

    // Runs a statement of the save to its end and makes it ready for the next save.
    bool Run(sqlite3_stmt* s, std::string& error) {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) error = Error();
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    }

    bool WriteAll(const PrefMap& contents, std::string& error) {
        if (!PrepareSaveSteps(error)) return false;
        if (!Run(saveSteps_[kBegin], error) || !Run(saveSteps_[kClear], error)) return false;
        sqlite3_stmt* insert = saveSteps_[kInsert];
        for (const auto& [key, value] : contents) {
            sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, value.IsInt() ? "int" : "float", -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 3, static_cast<int32_t>(value.bits()));
            const bool ok = Run(insert, error);
            sqlite3_clear_bindings(insert);  // the key's text is the caller's, gone after the save
            if (!ok) return false;
        }
        return Run(saveSteps_[kCommit], error);
    }

    // Renames the unreadable file (and any journal beside it, which belongs to it and
    // must not be played back into the fresh file) to a name not in use.
    bool MoveAside(std::string& aside, std::string& error) {
        std::string base = path_ + ".corrupt-" + UtcStamp();
        aside = base;
        for (int n = 2; Exists(aside) || Exists(aside + "-journal") || Exists(aside + "-wal"); ++n)
            aside = base + "-" + std::to_string(n);
        std::error_code ec;
        fs::rename(path_, aside, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        for (const char* companion : {"-journal", "-wal", "-shm"})
            if (Exists(path_ + companion)) fs::rename(path_ + companion, aside + companion, ec);
        return true;
    }

    std::string dir_;
    std::string path_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* saveSteps_[kSaveSteps] = {};
    bool needsSchema_ = false;
    bool keepOff_ = false;  // the file holds a save this launch did not read
};

}  // namespace

std::shared_ptr<PrefBackend> MakeSqlitePrefBackend(std::string dataDir, int busyTimeoutMs) {
    return std::make_shared<SqlitePrefBackend>(std::move(dataDir), busyTimeoutMs);
}

}  // namespace engine
