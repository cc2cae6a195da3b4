/*
 * Mirrors an in-memory key/value map to one SQLite table, one row per key. An open runs in phases:
 * the path and write-ahead log are checked before SQLite touches them, then a connection is made,
 * verified, configured and read into values_. A phase that stops the open says whether the file is
 * damaged, which gets it moved aside for one more attempt, or unusable, which leads to a memory
 * store. Afterwards reads use values_ alone, while a write changes values_ first and then the
 * file. Keys whose write failed wait in unsaved_ until a later write or flush succeeds in saving
 * them.
 */
#include "engine/store/sqlite_store.h"

#include <sqlite3.h>
#include <fcntl.h>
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
#include "engine/store/wal_check.h"

namespace rc {

namespace {

// Type tags of the `type` column.
constexpr int kTypeInt = 0;
// The tags are stored in existing files, so renumbering them would make loadValues() read old rows
// as the wrong type.
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// The value column has no declared type, so SQLite stores what is bound without converting it.
// checkSchema() compares these column names and their order, so a change here must be matched
// there.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key BLOB NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";
// Replacing the whole row changes type and value together, so a key that goes from int to string
// never keeps its old tag.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv";
// PASSIVE copies what it can from the log into the database without waiting for other connections.
constexpr const char* kCheckpoint = "PRAGMA wal_checkpoint(PASSIVE)";

// Files SQLite may keep next to the database.
constexpr const char* kSideSuffixes[] = {"-wal", "-journal"};

std::string printable(std::string_view s, std::size_t max = 80) { return Log::printable(s, max); }

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT. Without the mask such a code would count as an ordinary failure and
// the file would not be moved aside.
bool isDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// The connection's message has more detail but belongs to its latest call, so ask before making
// another one. A null db happens when SQLite could not even allocate the handle.
std::string describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (msg.empty()) msg = sqlite3_errstr(rc);
    return msg;
}

/// A zero-length text or blob must still be bound as a value, not as NULL.
const char* nonNull(std::string_view s) { return s.data() ? s.data() : ""; }

// lstat() does not follow links, so a dangling symbolic link also counts as a taken name.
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
        // A number is free only if its side names are free too: with a leftover .damaged-1-wal and
        // nothing else, the file becomes .damaged-2 and is not paired with a foreign log.
        for (const char* suffix : kSideSuffixes) taken = taken || exists(aside + suffix);
        if (taken) continue;
        // link() never replaces an existing file; fall back to rename() where
        // the file system has no hard links.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            // Between link() and unlink() the file has both names. If the old one cannot be
            // removed, the new one is taken back, so the file stays where it was.
            if (::unlink(path.c_str()) != 0) {
                error = std::strerror(errno);
                ::unlink(aside.c_str());
                return std::nullopt;
            }
        } else if (errno == EEXIST) {
            // Something else took the name after the check above, so the next number is tried.
            continue;
        } else if (::rename(path.c_str(), aside.c_str()) != 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        // The side files must leave as well, because SQLite would otherwise find the old log
        // beside the fresh store. One that cannot be renamed is deleted for that reason.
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

// The outcome of one attempt. The store is set only with Ok; Damaged makes open() move the file
// aside, while Failed leaves the file in place.
struct SqliteStore::Opened {
    enum Result { Ok, Damaged, Failed } result = Failed;
    std::string reason;
    std::unique_ptr<SqliteStore> store;
};

SqliteStore::SqliteStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {}

// Statements go before the connection, since sqlite3_close() refuses to close while any are left.
// After an open that stopped early these pointers may be null, which all three calls accept.
SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(checkpoint_);
    sqlite3_close(db_);
}

/// Why a phase of the open stopped it.
struct SqliteStore::Problem {
    Opened::Result result;
    std::string reason;
};

namespace {

using MaybeProblem = std::optional<SqliteStore::Problem>;

MaybeProblem damaged(std::string reason) { return SqliteStore::Problem{SqliteStore::Opened::Damaged, std::move(reason)}; }
MaybeProblem failed(std::string reason) { return SqliteStore::Problem{SqliteStore::Opened::Failed, std::move(reason)}; }

// Accepts the success codes of both plain calls and stepped statements, so one rc can be carried
// through a chain of them.
bool finished(int rc) { return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE; }

/// Runs a statement to its end, handing each row to `row`.
template <class Row>
int runSql(sqlite3* db, const char* sql, Row&& row) {
    // Finalizes the statement on each way out, including an exception thrown by the row callback.
    Stmt st;
    int r = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
    if (r != SQLITE_OK) return r;
    while ((r = sqlite3_step(st.s)) == SQLITE_ROW) row(st.s);
    return r;
}
int runSql(sqlite3* db, const char* sql) {
    return runSql(db, sql, [](sqlite3_stmt*) {});
}

// A NULL column gives a null pointer, which must not reach the std::string constructor.
std::string textColumn(sqlite3_stmt* q, int i) {
    const auto* t = sqlite3_column_text(q, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

bool syncPath(const std::string& p, int flags) {
    const int fd = ::open(p.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void removeWithSideFiles(const std::string& p) {
    for (const char* suffix : {"", "-wal", "-journal", "-shm"}) ::unlink((p + suffix).c_str());
}

}  // namespace

MaybeProblem SqliteStore::checkPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return failed("it is not a regular file");
        // An empty main file is accepted when its log has content, because committed pages may
        // still be waiting there.
        if (st.st_size == 0) {
            // SQLite would take an empty file for an empty database, but a store is
            // created whole under another name and then renamed: an empty file is
            // one cut short, or not ours.
            struct stat wal {};
            if (::stat((path + "-wal").c_str(), &wal) != 0 || wal.st_size == 0) return damaged("it is an empty file");
        }
        return std::nullopt;
    }
    std::error_code ec;
    // A bare file name such as "save.db" has an empty parent, and then there is no folder to
    // create.
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) return failed("cannot create folder " + parent.string() + ": " + ec.message());
    return createFresh(path);
}

MaybeProblem SqliteStore::createFresh(const std::string& path) {
    // Built whole under a side name, synced, then renamed into place: a kill at any
    // moment leaves either no store or a complete empty one, never a cut file.
    const std::string side = path + ".creating";
    // Remains of an interrupted creation would otherwise be opened as the new database.
    removeWithSideFiles(side);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(side.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    std::string mode;
    // WAL mode is recorded in the database file, so later connections find it already set.
    if (rc == SQLITE_OK) rc = runSql(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* q) { mode = textColumn(q, 0); });
    if (finished(rc)) rc = runSql(db, kSchema);
    // Taken before the close, as the message lives in the connection. An empty text means success
    // from here on.
    const std::string why = finished(rc) ? "" : describe(db, rc);
    sqlite3_close(db);  // checkpoints into the file and removes its log
    if (!why.empty()) {
        removeWithSideFiles(side);
        return failed("cannot create the store: " + why);
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The contents are synced before the rename; in the other order a power cut could leave the
    // final name on incomplete data.
    if (!syncPath(side, O_RDONLY) || ::rename(side.c_str(), path.c_str()) != 0) {
        const std::string error = std::strerror(errno);
        removeWithSideFiles(side);
        return failed("cannot create the store: " + error);
    }
    // Syncing the folder makes the rename itself durable. The result is ignored because the store
    // is usable either way.
    syncPath(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
    return std::nullopt;
}

MaybeProblem SqliteStore::connect() {
    // Without SQLITE_OPEN_CREATE a file that vanished since checkPath() is an error, not a new
    // empty database. NOMUTEX means the connection must not be used by two threads at once.
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "open failed");
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to a second for another connection's lock before reporting SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 1000);
    return std::nullopt;
}

MaybeProblem SqliteStore::checkIntegrity() {
    // Before anything is written, so that a damaged file is moved aside as it was found.
    std::string verdict;
    int rows = 0;
    const int rc = runSql(db_, "PRAGMA integrity_check", [&](sqlite3_stmt* q) {
        if (rows++ == 0) verdict = textColumn(q, 0);
    });
    if (!finished(rc)) return failure(rc, "integrity check failed");
    // A sound database yields the single row "ok"; otherwise there is a row per problem, of which
    // the first is quoted.
    if (rows != 1 || verdict != "ok") return damaged("integrity check failed: " + printable(verdict, 200));
    return std::nullopt;
}

MaybeProblem SqliteStore::checkSchema() {
    // An empty database becomes a store; one with tables must hold our table.
    int tables = 0;
    int rc = runSql(db_, "SELECT count(*) FROM sqlite_schema", [&](sqlite3_stmt* q) { tables = sqlite3_column_int(q, 0); });
    if (!finished(rc)) return failure(rc, "reading the schema failed");
    // configure() creates the table in this case.
    if (tables == 0) return std::nullopt;
    std::vector<std::string> columns;
    rc = runSql(db_, "PRAGMA table_info(kv)", [&](sqlite3_stmt* q) { columns.push_back(textColumn(q, 1)); });
    if (!finished(rc)) return failure(rc, "reading the table layout failed");
    // table_info gives no rows, and no error, for a table that does not exist.
    if (columns.empty()) return damaged("it is a database but not a store");
    if (columns != std::vector<std::string>{"key", "type", "value"}) return damaged("its table 'kv' is not a store table");
    return std::nullopt;
}

MaybeProblem SqliteStore::configure() {
    std::string mode;
    int rc = runSql(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* q) { mode = textColumn(q, 0); });
    if (!finished(rc)) return failure(rc, "setting WAL mode failed");
    // SQLite answers with the mode in force and can decline the change without an error, so the
    // return code alone is not enough.
    if (mode != "wal")
        log_.warning("store: " + path_ + " cannot use WAL mode (journal mode is '" + mode +
                     "'); writes are still committed one by one");
    // With WAL, NORMAL does not sync at each commit: commits survive a killed process, but the
    // newest may be lost in a power cut until a checkpoint syncs them.
    rc = runSql(db_, "PRAGMA synchronous=NORMAL");
    if (!finished(rc)) return failure(rc, "setting synchronous mode failed");
    rc = runSql(db_, kSchema);
    if (!finished(rc)) return failure(rc, "creating the table failed");
    rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "preparing the write failed");
    rc = sqlite3_prepare_v3(db_, kCheckpoint, -1, SQLITE_PREPARE_PERSISTENT, &checkpoint_, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "preparing the checkpoint failed");
    return std::nullopt;
}

MaybeProblem SqliteStore::loadValues() {
    std::size_t unknown = 0;
    const int rc = runSql(db_, kSelectAll, [&](sqlite3_stmt* q) {
        const auto* k = static_cast<const char*>(sqlite3_column_blob(q, 0));
        // Keys may contain NUL bytes, so the length comes from SQLite. A zero-length blob is
        // returned as a null pointer.
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(q, 0)));
        switch (sqlite3_column_int(q, 1)) {
            case kTypeInt: {
                const sqlite3_int64 v = sqlite3_column_int64(q, 2);
                // Keeps the low 32 bits of a wider number: a stored 4294967295 becomes -1.
                values_[std::move(key)] = static_cast<int32_t>(static_cast<uint32_t>(v));
                break;
            }
            case kTypeFloat:
                // SQLite keeps a NaN as NULL.
                values_[std::move(key)] = sqlite3_column_type(q, 2) == SQLITE_NULL
                                              ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(sqlite3_column_double(q, 2));
                break;
            case kTypeString: {
                const auto* v = static_cast<const char*>(sqlite3_column_blob(q, 2));
                values_[std::move(key)] = std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(q, 2)));
                break;
            }
            default:
                // The row stays in the file and its key reads as absent until a write to that key
                // replaces it.
                ++unknown;
        }
    });
    if (!finished(rc)) return failure(rc, "reading the stored values failed");
    if (unknown)
        log_.warning("store: " + path_ + " holds " + std::to_string(unknown) +
                     " entries of an unknown type; they are ignored");
    return std::nullopt;
}

MaybeProblem SqliteStore::failure(int rc, const std::string& what) const {
    return SqliteStore::Problem{isDamageCode(rc) ? Opened::Damaged : Opened::Failed, what + ": " + describe(db_, rc)};
}

SqliteStore::Opened SqliteStore::tryOpen(const std::string& path, Log& log) {
    Opened out;
    MaybeProblem problem = checkPath(path);
    // Must run before SQLite opens the file, because its recovery stops silently at the first bad
    // frame and would hide the loss of later ones.
    if (!problem)
        if (std::string why = walProblem(path + "-wal"); !why.empty()) problem = damaged(why);
    if (!problem) {
        out.store.reset(new SqliteStore(path, log));
        SqliteStore& s = *out.store;
        for (auto phase : {&SqliteStore::connect, &SqliteStore::checkIntegrity, &SqliteStore::checkSchema,
                           &SqliteStore::configure, &SqliteStore::loadValues})
            if ((problem = (s.*phase)())) break;
    }
    if (problem) {
        out.result = problem->result;
        out.reason = std::move(problem->reason);
        // Closes the connection before open() starts renaming the files.
        out.store.reset();
        return out;
    }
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
                // The path is vacant now, so this attempt goes through createFresh(). There is no
                // third attempt.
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

// The pointer stays valid as long as the store, since entries are never erased and rehashing does
// not move them, but a later put() changes the value behind it.
const StoreValue* SqliteStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqliteStore::put(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    // Equality includes the type, so int 1 and float 1 differ, and a NaN equals nothing and is
    // written each time. A key still unsaved is tried again even with the same value.
    if (it != values_.end()) {
        // Same value already saved: nothing to write.
        if (it->second == value && !unsaved_.contains(key)) return;
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    std::string error;
    if (!save(key, it->second, error)) {
        // Only the key is remembered; a retry takes the newest value from values_, so older failed
        // values are never written.
        unsaved_.emplace(key);
        reportSaveFailure(key, error);
        return;
    }
    // A success suggests the file is writable again. This key is removed first so that the retry
    // does not write it twice.
    if (!unsaved_.empty()) {
        if (auto u = unsaved_.find(key); u != unsaved_.end()) unsaved_.erase(u);
        retryUnsaved();
    }
    noteIfRecovered();
}

bool SqliteStore::save(std::string_view key, const StoreValue& value, std::string& error) {
    sqlite3_stmt* q = upsert_;
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so key and value must stay
    // unchanged until the bindings are cleared below.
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
    // No transaction is open, so the step commits by itself before it returns SQLITE_DONE.
    const int rc = sqlite3_step(q);
    sqlite3_reset(q);
    sqlite3_clear_bindings(q);
    if (rc == SQLITE_DONE) return true;
    // Read before the ROLLBACK, which would replace the message.
    error = describe(db_, rc);
    // A failed statement outside BEGIN rolls itself back; make sure.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqliteStore::retryUnsaved() {
    std::string error;
    // Stops at the first failure instead of trying every key against a file that cannot be
    // written. The order is that of the hash set, not of the writes.
    for (auto u = unsaved_.begin(); u != unsaved_.end();) {
        auto v = values_.find(*u);
        if (v == values_.end() || save(*u, v->second, error))
            u = unsaved_.erase(u);
        else
            return;  // still failing: keep the rest for later
    }
}

void SqliteStore::reportSaveFailure(std::string_view key, const std::string& error) {
    // Counts failed put() calls, not keys or retries: one key failing twice adds 2 here but is a
    // single entry in unsaved_.
    ++failedInStreak_;
    if (failing_) return;  // one line per run of failures
    failing_ = true;
    log_.error("store: cannot save '" + printable(key) + "' to " + path_ + " (" + error +
               "); the value is kept in memory for this run and saved when writing works again");
}

void SqliteStore::noteIfRecovered() {
    // One successful write is not enough; the streak lasts until the backlog is empty, so the
    // message below holds for every key.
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
    // During a run of failures the cause has already been logged, so no second line is added.
    if (rc != SQLITE_DONE && !failing_)
        log_.warning("store: flushing " + path_ + " failed (" + describe(db_, rc) + ")");
}

}  // namespace rc
