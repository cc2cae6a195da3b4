// The file-backed key/value store on SQLite.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rc {

class Log;

/// A Store kept in one SQLite file in WAL mode, one row per key.
///
/// Every write is committed before it returns, so a process killed at any
/// moment loses nothing it had written. Values are also held in memory: reads
/// never touch the file, and a write that cannot be saved (disk full) is
/// logged and stays readable for the rest of the run; flush() and later
/// successful writes retry saving it.
class SqliteStore : public Store {
public:
    /// Opens (or creates) the store file at `path`, creating missing folders.
    /// A damaged file, or one that is not a store, is renamed to
    /// `<path>.damaged-<n>` (a new n each time) with one log line, and a fresh
    /// store starts at `path`. When no store file can be used at all (for
    /// example a read-only folder), logs it and returns a MemoryStore.
    /// Never returns null and never throws.
    static std::unique_ptr<Store> open(const std::string& path, Log& log);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// Retries unsaved writes, then checkpoints the write-ahead log to disk.
    void flush() override;
    bool persistent() const override { return true; }

    const std::string& path() const { return path_; }
    /// Number of keys whose latest value could not be saved yet.
    std::size_t unsavedCount() const { return unsaved_.size(); }

    // How an open went, and why one of its phases stopped it.
    struct Opened;
    struct Problem;

protected:
    const StoreMap* values() const override { return &values_; }
    const StoreValue* find(std::string_view key) const override;
    void put(std::string_view key, StoreValue value) override;

private:
    SqliteStore(std::string path, Log& log);
    static Opened tryOpen(const std::string& path, Log& log);
    // The phases of an open, in order; each says why it stops the open, or nothing.
    static std::optional<Problem> checkPath(const std::string& path);
    static std::optional<Problem> createFresh(const std::string& path);
    std::optional<Problem> connect();
    std::optional<Problem> checkIntegrity();
    std::optional<Problem> checkSchema();
    std::optional<Problem> configure();
    std::optional<Problem> loadValues();
    std::optional<Problem> failure(int rc, const std::string& what) const;

    /// Writes one row; false (with the reason in `error`) when it failed.
    bool save(std::string_view key, const StoreValue& value, std::string& error);
    void retryUnsaved();
    void reportSaveFailure(std::string_view key, const std::string& error);
    /// Logs once when saving works again after failures.
    void noteIfRecovered();

    std::string path_;
    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* checkpoint_ = nullptr;
    StoreMap values_;
    std::unordered_set<std::string, StoreKeyHash, std::equal_to<>> unsaved_;
    bool failing_ = false;            // the last save attempt failed
    std::size_t failedInStreak_ = 0;  // failed saves since saving last worked
};

}  // namespace rc
