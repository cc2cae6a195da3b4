#include "engine/store/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "engine/services/log.h"

namespace rc {

namespace {

// Type tags of the `type` column.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key BLOB NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv";
constexpr const char* kCheckpoint = "PRAGMA wal_checkpoint(PASSIVE)";

// Files SQLite may keep next to the database.
constexpr const char* kSideSuffixes[] = {"-wal", "-journal"};

std::string printable(std::string_view s, std::size_t max = 80) { return Log::printable(s, max); }

bool isDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (msg.empty()) msg = sqlite3_errstr(rc);
    return msg;
}

/// A zero-length text or blob must still be bound as a value, not as NULL.
const char* nonNull(std::string_view s) { return s.data() ? s.data() : ""; }

bool exists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

/// Renames `path` (and its side files) to the first free `<path>.damaged-<n>`.
/// Returns the new name, or nullopt with `error` set.
std::optional<std::string> moveAside(const std::string& path, std::string& error) {
    for (int n = 1; n <= 100'000; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        bool taken = exists(aside);
        for (const char* suffix : kSideSuffixes) taken = taken || exists(aside + suffix);
        if (taken) continue;
        // link() never replaces an existing file; fall back to rename() where
        // the file system has no hard links.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                error = std::strerror(errno);
                ::unlink(aside.c_str());
                return std::nullopt;
            }
        } else if (errno == EEXIST) {
            continue;
        } else if (::rename(path.c_str(), aside.c_str()) != 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        for (const char* suffix : kSideSuffixes) {
            const std::string side = path + suffix;
            if (exists(side) && ::rename(side.c_str(), (aside + suffix).c_str()) != 0) ::unlink(side.c_str());
        }
        ::unlink((path + "-shm").c_str());
        return aside;
    }
    error = "no free name for the damaged file";
    return std::nullopt;
}

/// Owns a statement for the length of a scope.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

}  // namespace

struct SqliteStore::Opened {
    enum Result { Ok, Damaged, Failed } result = Failed;
    std::string reason;
    std::unique_ptr<SqliteStore> store;
};

SqliteStore::SqliteStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(checkpoint_);
    sqlite3_close(db_);
}

SqliteStore::Opened SqliteStore::tryOpen(const std::string& path, Log& log) {
    Opened out;
    auto fail = [&](Opened::Result r, std::string reason) {
        out.result = r;
        out.reason = std::move(reason);
        out.store.reset();
        return std::move(out);
    };

    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return fail(Opened::Failed, "it is not a regular file");
        if (st.st_size == 0) {
            // SQLite would take an empty file for an empty database, but a
            // store writes its header the moment it is created: an empty file
            // is one cut short, or not ours.
            struct stat wal {};
            if (::stat((path + "-wal").c_str(), &wal) != 0 || wal.st_size == 0)
                return fail(Opened::Damaged, "it is an empty file");
        }
    } else {
        std::error_code ec;
        const auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (ec) return fail(Opened::Failed, "cannot create folder " + parent.string() + ": " + ec.message());
    }

    out.store.reset(new SqliteStore(path, log));
    SqliteStore& s = *out.store;
    int rc = sqlite3_open_v2(path.c_str(), &s.db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto check = [&](int code) { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; };
    auto failOn = [&](int code, const std::string& what) {
        const bool damaged = isDamageCode(code);
        return fail(damaged ? Opened::Damaged : Opened::Failed, what + ": " + describe(s.db_, code));
    };
    if (rc != SQLITE_OK) return failOn(rc, "open failed");
    sqlite3_extended_result_codes(s.db_, 1);
    sqlite3_busy_timeout(s.db_, 1000);

    // Runs a statement to its end, handing each row to `row`.
    auto run = [&](const char* sql, auto&& row) -> int {
        Stmt st;
        int r = sqlite3_prepare_v2(s.db_, sql, -1, &st.s, nullptr);
        if (r != SQLITE_OK) return r;
        while ((r = sqlite3_step(st.s)) == SQLITE_ROW) row(st.s);
        return r;
    };
    auto noRow = [](sqlite3_stmt*) {};

    // Checks first, while nothing has been written: a damaged file is moved
    // aside exactly as it was found.
    std::string verdict;
    int verdictRows = 0;
    rc = run("PRAGMA quick_check", [&](sqlite3_stmt* q) {
        if (verdictRows++ == 0) {
            const auto* t = sqlite3_column_text(q, 0);
            verdict = t ? reinterpret_cast<const char*>(t) : "";
        }
    });
    if (!check(rc)) return failOn(rc, "integrity check failed");
    if (verdictRows != 1 || verdict != "ok")
        return fail(Opened::Damaged, "integrity check failed: " + printable(verdict, 200));

    // An empty database becomes a store; one with tables must hold our table.
    int tables = 0;
    rc = run("SELECT count(*) FROM sqlite_schema", [&](sqlite3_stmt* q) { tables = sqlite3_column_int(q, 0); });
    if (!check(rc)) return failOn(rc, "reading the schema failed");
    if (tables > 0) {
        std::vector<std::string> columns;
        rc = run("PRAGMA table_info(kv)", [&](sqlite3_stmt* q) {
            const auto* t = sqlite3_column_text(q, 1);
            columns.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        });
        if (!check(rc)) return failOn(rc, "reading the table layout failed");
        if (columns.empty()) return fail(Opened::Damaged, "it is a database but not a store");
        if (columns != std::vector<std::string>{"key", "type", "value"})
            return fail(Opened::Damaged, "its table 'kv' is not a store table");
    }

    std::string mode;
    rc = run("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* q) {
        const auto* t = sqlite3_column_text(q, 0);
        mode = t ? reinterpret_cast<const char*>(t) : "";
    });
    if (!check(rc)) return failOn(rc, "setting WAL mode failed");
    if (mode != "wal")
        log.warning("store: " + path + " cannot use WAL mode (journal mode is '" + mode +
                    "'); writes are still committed one by one");
    rc = run("PRAGMA synchronous=NORMAL", noRow);
    if (!check(rc)) return failOn(rc, "setting synchronous mode failed");
    rc = run(kSchema, noRow);
    if (!check(rc)) return failOn(rc, "creating the table failed");

    rc = sqlite3_prepare_v3(s.db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &s.upsert_, nullptr);
    if (rc != SQLITE_OK) return failOn(rc, "preparing the write failed");
    rc = sqlite3_prepare_v3(s.db_, kCheckpoint, -1, SQLITE_PREPARE_PERSISTENT, &s.checkpoint_, nullptr);
    if (rc != SQLITE_OK) return failOn(rc, "preparing the checkpoint failed");

    std::size_t unknown = 0;
    rc = run(kSelectAll, [&](sqlite3_stmt* q) {
        const auto* k = static_cast<const char*>(sqlite3_column_blob(q, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(q, 0)));
        switch (sqlite3_column_int(q, 1)) {
            case kTypeInt: {
                const sqlite3_int64 v = sqlite3_column_int64(q, 2);
                s.values_[std::move(key)] = static_cast<int32_t>(static_cast<uint32_t>(v));
                break;
            }
            case kTypeFloat:
                // SQLite keeps a NaN as NULL.
                s.values_[std::move(key)] = sqlite3_column_type(q, 2) == SQLITE_NULL
                                                ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(sqlite3_column_double(q, 2));
                break;
            case kTypeString: {
                const auto* v = static_cast<const char*>(sqlite3_column_blob(q, 2));
                s.values_[std::move(key)] =
                    std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(q, 2)));
                break;
            }
            default:
                ++unknown;
        }
    });
    if (!check(rc)) return failOn(rc, "reading the stored values failed");
    if (unknown)
        log.warning("store: " + path + " holds " + std::to_string(unknown) +
                    " entries of an unknown type; they are ignored");

    out.result = Opened::Ok;
    return out;
}

std::unique_ptr<Store> SqliteStore::open(const std::string& path, Log& log) {
    try {
        Opened first = tryOpen(path, log);
        if (first.result == Opened::Ok) return std::move(first.store);
        if (first.result == Opened::Damaged) {
            std::string error;
            if (auto aside = moveAside(path, error)) {
                log.error("store: " + path + " was damaged (" + first.reason + "); moved it to " + *aside +
                          " and started a fresh store");
                Opened fresh = tryOpen(path, log);
                if (fresh.result == Opened::Ok) return std::move(fresh.store);
                log.error("store: cannot create a fresh store at " + path + " (" + fresh.reason +
                          "); this run keeps its values in memory only");
            } else {
                log.error("store: " + path + " is damaged (" + first.reason + ") and cannot be moved aside (" +
                          error + "); this run keeps its values in memory only");
            }
        } else {
            log.error("store: cannot open " + path + " (" + first.reason +
                      "); this run keeps its values in memory only");
        }
    } catch (...) {
        log.error("store: cannot open " + path + " (out of memory); this run keeps its values in memory only");
    }
    return std::make_unique<MemoryStore>();
}

const StoreValue* SqliteStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqliteStore::put(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Same value already saved: nothing to write.
        if (it->second == value && !unsaved_.contains(key)) return;
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    std::string error;
    if (!save(key, it->second, error)) {
        unsaved_.emplace(key);
        reportSaveFailure(key, error);
        return;
    }
    if (!unsaved_.empty()) {
        if (auto u = unsaved_.find(key); u != unsaved_.end()) unsaved_.erase(u);
        retryUnsaved();
    }
    noteIfRecovered();
}

bool SqliteStore::save(std::string_view key, const StoreValue& value, std::string& error) {
    sqlite3_stmt* q = upsert_;
    sqlite3_bind_blob(q, 1, nonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(q, 2, kTypeInt);
        sqlite3_bind_int(q, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(q, 2, kTypeFloat);
        sqlite3_bind_double(q, 3, static_cast<double>(*f));
    } else {
        const auto& str = std::get<std::string>(value);
        sqlite3_bind_int(q, 2, kTypeString);
        sqlite3_bind_blob(q, 3, nonNull(str), static_cast<int>(str.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(q);
    sqlite3_reset(q);
    sqlite3_clear_bindings(q);
    if (rc == SQLITE_DONE) return true;
    error = describe(db_, rc);
    // A failed statement outside BEGIN rolls itself back; make sure.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqliteStore::retryUnsaved() {
    std::string error;
    for (auto u = unsaved_.begin(); u != unsaved_.end();) {
        auto v = values_.find(*u);
        if (v == values_.end() || save(*u, v->second, error))
            u = unsaved_.erase(u);
        else
            return;  // still failing: keep the rest for later
    }
}

void SqliteStore::reportSaveFailure(std::string_view key, const std::string& error) {
    ++failedInStreak_;
    if (failing_) return;  // one line per run of failures
    failing_ = true;
    log_.error("store: cannot save '" + printable(key) + "' to " + path_ + " (" + error +
               "); the value is kept in memory for this run and saved when writing works again");
}

void SqliteStore::noteIfRecovered() {
    if (!failing_ || !unsaved_.empty()) return;
    failing_ = false;
    log_.info("store: saving to " + path_ + " works again; the values of " + std::to_string(failedInStreak_) +
              " failed writes are saved now");
    failedInStreak_ = 0;
}

void SqliteStore::flush() {
    if (!unsaved_.empty()) {
        retryUnsaved();
        noteIfRecovered();
    }
    int rc;
    while ((rc = sqlite3_step(checkpoint_)) == SQLITE_ROW) {
    }
    sqlite3_reset(checkpoint_);
    if (rc != SQLITE_DONE && !failing_)
        log_.warning("store: flushing " + path_ + " failed (" + describe(db_, rc) + ")");
}

}  // namespace rc
