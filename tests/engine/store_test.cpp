/*
 * Puts the key-value stores through shared behaviour checks, real files, killed processes and
 * damaged data. The first group of tests is written once against the Store interface and runs for
 * both the in-memory and the SQLite store. The later tests share a path and a log through one
 * fixture, and open the store again to see what really reached the disk. Crash tests fork a child
 * that writes and ends without closing its store, and the parent then opens what is left. Damage
 * tests plant bad bytes before opening, then look at the log, the file set aside and the fresh
 * store.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/log.h"
#include "engine/store/sqlite_store.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

/// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the name it picks over the six X's in place, so the pattern must be a
        // mutable string and path_ is taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "rc_store_test_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Binary mode keeps the bytes exact for comparing damaged files. A file that cannot be opened
// reads as an empty string, not as an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file: truncation makes sure no tail of a longer earlier file survives behind
// the new bytes.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// ---------------------------------------------------------------------------
// Behaviour shared by both stores.

struct MemoryKind {
    // Takes the same arguments as the SQLite kind so that the fixture can build either one with
    // the same call; this one needs neither.
    static std::unique_ptr<Store> make(const TempDir&, Log&) { return std::make_unique<MemoryStore>(); }
};
struct SqliteKind {
    static std::unique_ptr<Store> make(const TempDir& dir, Log& log) {
        return SqliteStore::open(dir.file("store.db"), log);
    }
};

// The member order matters. The store is built from the folder and the log, so it comes after
// them, and it is destroyed first, which closes the database before its folder is removed.
template <class Kind>
class AnyStore : public ::testing::Test {
protected:
    TempDir dir;
    Log log;
    std::unique_ptr<Store> store = Kind::make(dir, log);
};

using StoreKinds = ::testing::Types<MemoryKind, SqliteKind>;
// GoogleTest calls GetName for each type in the list, so results read as Memory or Sqlite instead
// of a bare index.
class KindNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryKind> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(AnyStore, StoreKinds, KindNames);

TYPED_TEST(AnyStore, RoundTripsInts) {
    // The default passed to the read, 7, is not among the values, so a value that was not stored
    // cannot pass by chance.
    for (int32_t v : {0, 1, -1, 42, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        this->store->setInt("i", v);
        EXPECT_EQ(this->store->getInt("i", 7), v);
    }
    EXPECT_TRUE(this->log.lines().empty());
}

TYPED_TEST(AnyStore, RoundTripsFloats) {
    // These are the edges of the float range. The smallest denormal would turn into 0 if it were
    // flushed or rounded on the way, and the infinities have no ordinary decimal form.
    const float values[] = {0.f,
                            1.5f,
                            -2.25f,
                            3.14159265f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        this->store->setFloat("f", v);
        EXPECT_EQ(this->store->getFloat("f", 9.f), v);
    }
    // Negative zero compares equal to zero and NaN compares unequal even to itself, so EXPECT_EQ
    // cannot check these two; the sign bit and isnan can.
    this->store->setFloat("neg0", -0.f);
    EXPECT_TRUE(std::signbit(this->store->getFloat("neg0", 1.f)));
    this->store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(this->store->getFloat("nan", 1.f)));
}

TYPED_TEST(AnyStore, RoundTripsStrings) {
    // The explicit length 10 counts 3 letters, the zero byte and 6 more letters; without it the
    // string would end at the zero byte. The empty string must come back as a stored value and not
    // as the default.
    const std::string values[] = {"",
                                  "Robotto",
                                  "Name with spaces",
                                  "'; DROP TABLE kv; --",
                                  "\xe3\x83\xad\xe3\x83\x9c\xe3\x83\x83\xe3\x83\x88 \xf0\x9f\xa4\x96",
                                  std::string("nul\0inside", 10),
                                  std::string(100'000, 'x')};
    for (const auto& v : values) {
        this->store->setString("s", v);
        EXPECT_EQ(this->store->getString("s", "default"), v);
    }
}

// Each type is read twice: without a default, which gives 0, 0.f or an empty string, and with one,
// which must come back unchanged.
TYPED_TEST(AnyStore, AbsentKeysReadAsTheCallersDefault) {
    Store& s = *this->store;
    EXPECT_FALSE(s.hasKey("CurrentLevel"));
    EXPECT_EQ(s.getInt("CurrentLevel"), 0);
    EXPECT_EQ(s.getInt("CurrentLevel", 1), 1);
    EXPECT_EQ(s.getFloat("f"), 0.f);
    EXPECT_EQ(s.getFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(s.getString("Textname"), "");
    EXPECT_EQ(s.getString("Textname", "Player"), "Player");
}

// Reads never convert, even where it would be easy: the string "5" is not read as the int 5, nor
// the int 5 as the float 5. A mismatched read also leaves the entry and its type as they were.
TYPED_TEST(AnyStore, AKeyReadAsAnotherTypeGivesTheDefault) {
    Store& s = *this->store;
    s.setInt("i", 5);
    s.setFloat("f", 5.5f);
    s.setString("s", "5");
    EXPECT_EQ(s.getFloat("i", -1.f), -1.f);
    EXPECT_EQ(s.getString("i", "d"), "d");
    EXPECT_EQ(s.getInt("f", -1), -1);
    EXPECT_EQ(s.getString("f", "d"), "d");
    EXPECT_EQ(s.getInt("s", -1), -1);
    EXPECT_EQ(s.getFloat("s", -1.f), -1.f);
    EXPECT_TRUE(s.hasKey("i") && s.hasKey("f") && s.hasKey("s"));
    EXPECT_EQ(s.typeOf("i"), StoreType::Int);
    EXPECT_EQ(s.typeOf("f"), StoreType::Float);
    EXPECT_EQ(s.typeOf("s"), StoreType::String);
    EXPECT_EQ(s.typeOf("none"), std::nullopt);
}

// A key holds one value of one type. After setString over an int, the int is gone, so getInt gives
// -1 and not the earlier 3.
TYPED_TEST(AnyStore, WritingAnotherTypeReplacesTheValue) {
    Store& s = *this->store;
    s.setInt("k", 3);
    s.setString("k", "three");
    EXPECT_EQ(s.getString("k"), "three");
    EXPECT_EQ(s.getInt("k", -1), -1);
    s.setFloat("k", 3.f);
    EXPECT_EQ(s.getFloat("k"), 3.f);
    EXPECT_EQ(s.getString("k", "gone"), "gone");
    s.setInt("k", 4);
    EXPECT_EQ(s.getInt("k"), 4);
    EXPECT_EQ(s.getFloat("k", -1.f), -1.f);
}

// Keys that break careless quoting, matching or string handling. Some differ only slightly:
// "Stars5" and "stars5" by case, and the two 7-byte keys only after their zero byte. All are
// distinct, because the tests derive the expected value from the position in the list.
const std::vector<std::string>& oddKeys() {
    static const std::vector<std::string> keys = {
        "",
        "'",
        "\"",
        "a'b\"c",
        ";",
        "x'); DROP TABLE kv; --",
        "Stars5",
        "stars5",
        " leading and trailing ",
        "\xe3\x82\xad\xe3\x83\xbc \xf0\x9f\x94\x91",
        std::string("nul\0one", 7),
        std::string("nul\0two", 7),
        "line\nbreak",
        "%s%n",
        "?1",
        std::string(1000, 'k'),
    };
    return keys;
}

TYPED_TEST(AnyStore, OddKeysAreKeptApart) {
    Store& s = *this->store;
    const auto& keys = oddKeys();
    // All keys are written before any is read, so that two keys treated as one show up. "Stars5"
    // is at index 6 and gets 106, "stars5" gets 107; if case were ignored, the first would read
    // back as 107.
    for (std::size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], static_cast<int32_t>(i) + 100);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(s.hasKey(keys[i])) << Log::printable(keys[i]);
        EXPECT_EQ(s.getInt(keys[i]), static_cast<int32_t>(i) + 100) << Log::printable(keys[i]);
    }
    // "nul" itself was never written. It would be found only if the keys holding a zero byte were
    // cut off there.
    EXPECT_FALSE(s.hasKey("nul"));
}

TYPED_TEST(AnyStore, FlushKeepsValues) {
    this->store->setInt("MY_REWARD_KEY", 250);
    this->store->flush();
    EXPECT_EQ(this->store->getInt("MY_REWARD_KEY"), 250);
    EXPECT_TRUE(this->log.lines().empty());
}

TEST(MemoryStoreTest, IsNotPersistent) { EXPECT_FALSE(MemoryStore().persistent()); }

// ---------------------------------------------------------------------------
// SqliteStore on a file.

class SqliteFile : public ::testing::Test {
protected:
    // Uses the path as it stands at the call, so a test may change it first. Each call makes a
    // separate store, and all of them write to the fixture's one log.
    std::unique_ptr<Store> open() { return SqliteStore::open(path, log); }

    TempDir dir;
    std::string path = dir.file("store.db");
    Log log;
};

TEST_F(SqliteFile, CreatesTheFileAndIsPersistent) {
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteFile, CreatesMissingFolders) {
    path = dir.file("save/slot1/store.db");
    auto store = open();
    EXPECT_TRUE(store->persistent());
    store->setInt("Score", 10);
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(SqliteFile, ValuesOutliveAReopen) {
    const auto& keys = oddKeys();
    {
        // The inner scope closes this store, so the checks below read through a new one and cannot
        // be answered from values it held in memory.
        auto store = open();
        store->setInt("Score", 1200);
        store->setFloat("volume", 0.75f);
        store->setString("Textname", "Robo'; Kid");
        store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->setString("empty", "");
        // The same key is written with two types, to show that the replacement also holds in the
        // file: after reopening only the int 2 is left.
        store->setString("changes", "first");
        store->setInt("changes", 2);
        for (std::size_t i = 0; i < keys.size(); ++i) store->setString(keys[i], "v" + std::to_string(i));
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Score"), 1200);
    EXPECT_EQ(store->getFloat("volume"), 0.75f);
    EXPECT_EQ(store->getString("Textname"), "Robo'; Kid");
    EXPECT_TRUE(std::isnan(store->getFloat("nan", 1.f)));
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("empty", "x"), "");
    EXPECT_EQ(store->getInt("changes"), 2);
    EXPECT_EQ(store->getString("changes", "none"), "none");
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->getString(keys[i]), "v" + std::to_string(i)) << Log::printable(keys[i]);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteFile, AWriteIsOnDiskWhenItReturns) {
    // The writer stays open while the reader looks, so the values cannot owe their presence to
    // work done on closing.
    auto writer = open();
    writer->setInt("Level12", 1);
    writer->setString("Textname", "Ann");
    auto reader = open();  // a second connection sees only what was committed
    EXPECT_EQ(reader->getInt("Level12"), 1);
    EXPECT_EQ(reader->getString("Textname"), "Ann");
}

// The child writes keys in a loop and reports each write that returned; the
// parent kills it mid-stream and finds every reported write in the file.
TEST_F(SqliteFile, AKilledProcessLosesNoReturnedWrite) {
    // The pipe carries the numbers of finished writes. Each side closes the end it does not use;
    // if the parent kept its write end open, its last read loop would wait forever instead of
    // seeing the end of the data.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // The child leaves only through _exit or the kill, so it never runs the destructors it
        // inherited. Otherwise its copy of the fixture would delete the folder the parent still
        // needs.
        Log childLog;
        auto store = SqliteStore::open(path, childLog);
        if (!store->persistent()) ::_exit(3);
        // The bound is far above the 2000 reports the parent waits for, so the kill should arrive
        // while the loop is still running.
        for (int32_t i = 0; i < 10'000'000; ++i) {
            const std::string key = "k" + std::to_string(i);
            switch (i % 3) {
                case 0:
                    store->setInt(key, i);
                    break;
                case 1:
                    store->setFloat(key, static_cast<float>(i) + 0.5f);
                    break;
                default:
                    store->setString(key, "v" + std::to_string(i));
                    break;
            }
            // The report goes out only after the set call has returned, so a number in the pipe is
            // proof of a returned write. The write in progress at the kill is unreported and may
            // be lost.
            if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::set<int32_t> reported;
    int32_t i = 0;
    while (reported.size() < 2000 && ::read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i))
        reported.insert(i);
    // The child is reaped before the pipe is drained. By then nothing more can be added, and the
    // numbers still in the pipe also count as returned writes.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit codes 3 and 4 from the child, or a finished loop, end up here, as none of them is a
    // death by signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
    while (::read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) reported.insert(i);
    ::close(fds[0]);
    ASSERT_GE(reported.size(), 2000u);
    // Numbers start at 0 and have no gaps, so the largest plus one equals the count: 2000 reports
    // must end at 1999. A gap would mean that reports were lost and the check below is incomplete.
    ASSERT_EQ(*reported.rbegin() + 1, static_cast<int32_t>(reported.size()));

    auto store = open();
    ASSERT_TRUE(store->persistent());
    // Taking up the log left by a killed process is normal work and must not be reported as
    // damage.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    int missing = 0;
    for (int32_t k : reported) {
        const std::string key = "k" + std::to_string(k);
        bool ok = false;
        // Follows the child's choice of type: k = 7 gives 7 % 3 = 1, so "k7" must hold the float
        // 7.5. Both sides compute the same expression, so the floats can be compared exactly.
        switch (k % 3) {
            case 0:
                ok = store->getInt(key, -1) == k;
                break;
            case 1:
                ok = store->getFloat(key, -1.f) == static_cast<float>(k) + 0.5f;
                break;
            default:
                ok = store->getString(key) == "v" + std::to_string(k);
                break;
        }
        // Every lost write is counted, but only the first five are printed, so that a total
        // failure does not flood the output.
        if (!ok && ++missing <= 5) ADD_FAILURE() << "lost write " << key;
    }
    EXPECT_EQ(missing, 0);
}

// The child creates store after store, telling the parent before each; the
// parent kills it after a varying number, so kills land all through creation.
TEST_F(SqliteFile, AKillDuringCreationLeavesNoStoreOrAnEmptyOne) {
    for (int round = 0; round < 10; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const std::string base = dir.file("round" + std::to_string(round) + "-");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Log childLog;
            for (int32_t i = 0; i < 100'000; ++i) {
                // The number is sent before the store is created, the reverse of the test above.
                // The last number reported may therefore name a store that is complete, half made
                // or not there at all.
                if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
                SqliteStore::open(base + std::to_string(i) + ".db", childLog);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // Starting at -1 makes even round 0 wait for one report. Round 9 waits until number 9
        // arrives, so ten stores have been announced by then.
        int32_t i = 0, last = -1;
        while (last < round && ::read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) last = i;
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        while (::read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) last = i;
        ::close(fds[0]);
        // The range includes the last number, the one the kill may have interrupted. Opening it
        // must give a working store without a log line, whether it continues or creates the file.
        for (int32_t k = 0; k <= last; ++k) {
            Log fresh;
            auto store = SqliteStore::open(base + std::to_string(k) + ".db", fresh);
            EXPECT_TRUE(store->persistent());
            EXPECT_TRUE(fresh.lines().empty()) << "round " << round << " store " << k << ": " << fresh.lines().front().text;
        }
    }
}

// ---------------------------------------------------------------------------
// Damaged files.

std::string garbageBytes() {
    // The sequence starts from a fixed seed, so each run gets the same bytes and a failure can be
    // repeated. The unsigned product wraps at 32 bits by definition, and the top byte is used
    // because the low bits of such a generator repeat quickly.
    std::string bytes(8192, '\0');
    uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

/// A real store with enough values to span many pages, cut to `keep` of it.
std::string truncatedStoreBytes(const std::string& scratch, double keep) {
    {
        Log log;
        auto store = SqliteStore::open(scratch, log);
        // 3000 values of 100 bytes give more than 300,000 bytes of content, so a cut by a fraction
        // takes away pages that hold data.
        for (int i = 0; i < 3000; ++i) store->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }  // closing checkpoints everything into the main file
    std::string bytes = readFile(scratch);
    bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * keep));
    return bytes;
}

// Builds a database with plain SQLite and not through the store, so its tables can differ from
// what the store expects. The connection is closed before the file is read, so that the bytes are
// complete.
std::string databaseBytes(const std::string& scratch, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readFile(scratch);
}

// The builder is a plain function pointer, which lambdas without captures convert to. It gets a
// scratch path that it may ignore, and returns the bytes to plant.
struct DamageCase {
    const char* name;
    std::string (*bytes)(const std::string& scratch);
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public SqliteFile, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideWithALogLineAndAFreshStoreStarts) {
    // The bytes are made at a scratch path and then copied, so nothing else the builder's database
    // may create lies beside the file under test.
    const std::string damaged = GetParam().bytes(dir.file("scratch.db"));
    writeFile(path, damaged);

    auto store = open();
    ASSERT_TRUE(store->persistent());
    const std::string aside = path + ".damaged-1";
    // ASSERT and not EXPECT, because the next lines index the first entry. A single event must
    // also give a single line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.contains("damaged")) << log.lines()[0].text;
    EXPECT_TRUE(log.contains(aside)) << log.lines()[0].text;
    EXPECT_EQ(readFile(aside), damaged);

    // The truncated stores were filled with "key1" among others, so its absence shows that nothing
    // was carried over into the fresh store.
    EXPECT_FALSE(store->hasKey("key1"));
    store->setInt("Score", 77);
    EXPECT_EQ(store->getInt("Score"), 77);
    // The store is closed and the log emptied before the second opening, so that opening is judged
    // alone: the new file must be accepted quietly and the one set aside must stay untouched.
    store.reset();
    log.clear();
    auto again = open();
    EXPECT_EQ(again->getInt("Score"), 77);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(readFile(aside), damaged);
}

// The header case passes 16 as the length to include the literal's closing zero byte, which
// belongs to the SQLite signature. SQLite itself takes a zero-length file for a new database, but
// the store must treat it as damaged. The last two cases are valid databases that lack the
// expected kv table.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(
        DamageCase{"Garbage", [](const std::string&) { return garbageBytes(); }},
        DamageCase{"HeaderThenGarbage",
                   [](const std::string&) { return std::string("SQLite format 3", 16) + garbageBytes(); }},
        DamageCase{"TruncatedToHalf", [](const std::string& s) { return truncatedStoreBytes(s, 0.5); }},
        DamageCase{"TruncatedOddSize", [](const std::string& s) { return truncatedStoreBytes(s, 0.7) + "xyz"; }},
        DamageCase{"ZeroLength", [](const std::string&) { return std::string(); }},
        DamageCase{"DatabaseWithOtherKvTable",
                   [](const std::string& s) {
                       return databaseBytes(s,
                                            "CREATE TABLE kv(name TEXT, amount INTEGER);"
                                            "INSERT INTO kv VALUES('a', 1);");
                   }},
        DamageCase{"DatabaseWithoutKvTable",
                   [](const std::string& s) {
                       return databaseBytes(s, "CREATE TABLE scores(n INTEGER); INSERT INTO scores VALUES(1);");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage that reads do not meet: an index whose entries no longer match its
// definition. Only a full integrity check finds it.
TEST_F(SqliteFile, DamageOnlyTheIntegrityCheckFindsIsSetAside) {
    {
        auto store = open();
        for (int k = 0; k < 50; ++k) store->setString("key" + std::to_string(k), "value" + std::to_string(k));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The order matters: the index is first built over the type column, and then its stored
    // definition is changed to name the value column. Its entries still hold types, so they
    // disagree with the definition while each page remains well formed.
    const char* plant =
        "CREATE INDEX by_type ON kv(type);"
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_schema SET sql='CREATE INDEX by_type ON kv(value)' WHERE name='by_type';";
    ASSERT_EQ(sqlite3_exec(db, plant, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closing drops this connection's loaded schema; the store's own connection then reads the
    // altered definition from the file.
    sqlite3_close(db);

    auto store = open();
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(log.contains("integrity check failed")) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_TRUE(fs::exists(path + ".damaged-1"));
    EXPECT_FALSE(store->hasKey("key1"));
}

/// A store whose newest writes live only in its write-ahead log, as a kill leaves it.
void writeLeavingTheLog(const std::string& path, int keys) {
    // The write and the exit happen in a child because leaving without a close must not end the
    // test process. The parent waits, so the files are final when this returns.
    const pid_t child = ::fork();
    if (child == 0) {
        Log log;
        auto store = SqliteStore::open(path, log);
        for (int k = 0; k < keys; ++k) store->setInt("key" + std::to_string(k), k);
        ::_exit(0);  // no close, so no checkpoint
    }
    ::waitpid(child, nullptr, 0);
}

TEST_F(SqliteFile, ADamagedWriteAheadLogIsSetAsideNotSilentlyDropped) {
    struct Case {
        const char* label;
        void (*damage)(std::string& wal, size_t frame);
    };
    // Each function changes the log in memory. A log is a 32-byte header followed by frames, so 32
    // + frame is where the second frame starts; adding 100 lands in its page data and adding 8 in
    // the salt of its frame header.
    const Case cases[] = {
        {"header", [](std::string& wal, size_t) { wal[16] = static_cast<char>(wal[16] ^ 0x40); }},
        {"shorter than its header", [](std::string& wal, size_t) { wal.resize(10); }},
        {"an early frame", [](std::string& wal, size_t frame) { wal[32 + frame + 100] ^= 1; }},
        {"an early frame's salt", [](std::string& wal, size_t frame) { wal[32 + frame + 8] ^= 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir here;
        const std::string file = here.file("store.db");
        writeLeavingTheLog(file, 20);
        std::string wal = readFile(file + "-wal");
        ASSERT_GT(wal.size(), 32u);
        // A frame is a 24-byte header plus one page, whose size stands big-endian at bytes 8 to
        // 11. Bytes 00 00 10 00 give 4096, so the frame is 4120 long and the second starts at
        // 4152. The casts to unsigned char stop bytes above 127 from being sign-extended.
        const size_t frame = 24 + ((uint32_t{static_cast<unsigned char>(wal[8])} << 24) |
                                   (uint32_t{static_cast<unsigned char>(wal[9])} << 16) |
                                   (uint32_t{static_cast<unsigned char>(wal[10])} << 8) |
                                   uint32_t{static_cast<unsigned char>(wal[11])});
        // More than three frames must be there, so that the damaged second one has later writes
        // behind it. This sets the case apart from a log that was merely cut at its end.
        ASSERT_GT(wal.size(), 32 + 3 * frame) << "the writes span several frames";
        c.damage(wal, frame);
        writeFile(file + "-wal", wal);

        Log here_log;
        auto store = SqliteStore::open(file, here_log);
        ASSERT_TRUE(store->persistent());
        ASSERT_EQ(here_log.lines().size(), 1u);
        EXPECT_TRUE(here_log.contains("write-ahead log")) << here_log.lines()[0].text;
        EXPECT_TRUE(fs::exists(file + ".damaged-1-wal"));
        // The log is set aside as it was found, so whatever it still holds can be looked at later.
        EXPECT_EQ(readFile(file + ".damaged-1-wal"), wal);
    }
}

TEST_F(SqliteFile, ALogWhoseLastWriteWasCutShortKeepsEverythingBefore) {
    writeLeavingTheLog(path, 20);
    std::string wal = readFile(path + "-wal");
    // Twenty separate writes end with key19, so the cut falls on that one and key18 must survive.
    // Unlike damage further forward, a cut tail is what a crash during a write leaves, so it is
    // accepted without a log line.
    wal.resize(wal.size() - 100);  // the last frame's page half written
    writeFile(path + "-wal", wal);
    auto store = open();
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(store->getInt("key18", -1), 18);
    EXPECT_FALSE(store->hasKey("key19")) << "its write never returned";
}

TEST_F(SqliteFile, ASecondDamageNeverOverwritesTheFirstAsideFile) {
    writeFile(path + ".damaged-1", "someone else's");
    writeFile(path, "first garbage");
    // The fresh store is closed at once, so that the next line can overwrite its file with new
    // garbage and cause a second damage.
    open().reset();
    writeFile(path, "second garbage");
    auto store = open();
    EXPECT_TRUE(store->persistent());
    // Number 1 was taken before the first opening, so the two damaged files go to 2 and 3 in
    // order.
    EXPECT_EQ(readFile(path + ".damaged-1"), "someone else's");
    EXPECT_EQ(readFile(path + ".damaged-2"), "first garbage");
    EXPECT_EQ(readFile(path + ".damaged-3"), "second garbage");
    EXPECT_EQ(log.count("damaged"), 2u);
}

TEST_F(SqliteFile, FallsBackToMemoryWhenNoFileCanBeMade) {
    // A plain file stands where the path needs a folder, so neither the folder nor the database
    // can be created. This also works when the tests run as root.
    writeFile(dir.file("plain"), "a file, not a folder");
    path = dir.file("plain/store.db");
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(path)) << log.lines()[0].text;
    EXPECT_TRUE(log.contains("memory")) << log.lines()[0].text;
    store->setInt("Score", 5);
    EXPECT_EQ(store->getInt("Score"), 5);
}

TEST_F(SqliteFile, FallsBackToMemoryInAReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write into read-only folders";
    const std::string folder = dir.file("locked");
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0500);
    // The folder can be read and entered but not written to while the store opens. Its rights are
    // given back right afterwards, or the cleanup could not remove it.
    path = folder + "/store.db";
    auto store = open();
    ::chmod(folder.c_str(), 0700);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(log.lines().size(), 1u);
    store->setInt("Score", 5);
    EXPECT_EQ(store->getInt("Score"), 5);
}

// A write that fails at run time (here: the file-size limit, as a full disk
// would) is logged, kept readable, and saved once writing works again. Run in a
// child so the limit cannot touch the test process.
TEST_F(SqliteFile, AFailedWriteIsLoggedAndStaysReadable) {
    const std::string big(300'000, 'B');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A write past the file-size limit raises SIGXFSZ, which kills the process by default. With
    // the signal ignored, the write fails with an error instead, and that is what the store has to
    // handle.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        Log childLog;
        auto opened = SqliteStore::open(path, childLog);
        // unsavedCount is called on the concrete type, hence the cast. It gives null if opening
        // fell back to memory, and the child then ends with code 10.
        auto* store = dynamic_cast<SqliteStore*>(opened.get());
        if (!store) ::_exit(10);
        // A first write that succeeds puts content into the write-ahead log, whose size is
        // measured next.
        store->setInt("before", 1);
        struct stat wal {};
        if (::stat((path + "-wal").c_str(), &wal) != 0) ::_exit(11);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit tight = old;
        // The limit equals the log's present size, so the log cannot grow and the big value cannot
        // fit. Only the soft limit is lowered; the hard one stays, so that the old value can be
        // restored below.
        tight.rlim_cur = static_cast<rlim_t>(wal.st_size);
        if (::setrlimit(RLIMIT_FSIZE, &tight) != 0) ::_exit(12);
        store->setString("big", big);  // must not throw nor crash
        store->setInt("after", 2);
        if (store->getString("big") != big) ::_exit(13);
        if (store->getInt("after") != 2) ::_exit(14);
        if (store->unsavedCount() == 0) ::_exit(15);
        // Two writes were made under the limit, but the log must hold one line about it: a lasting
        // failure is reported once, not per write.
        if (childLog.count("cannot save") != 1) ::_exit(16);
        if (::setrlimit(RLIMIT_FSIZE, &old) != 0) ::_exit(17);
        // With the limit lifted, flush tries the kept values again. Nothing may then remain
        // unsaved, and the recovery gets its own log line.
        store->flush();
        if (store->unsavedCount() != 0) ::_exit(18);
        if (!childLog.contains("works again")) ::_exit(19);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child died, status " << status;
    // Assertions in the child would not reach the parent, so each check there has its own exit
    // code; 16, for example, means the number of "cannot save" lines was wrong.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status) << " failed in the child";
    // The child ended without closing its store, so these values can only come from what its flush
    // put on disk.
    auto store = open();
    EXPECT_EQ(store->getInt("before"), 1);
    EXPECT_EQ(store->getString("big"), big);
    EXPECT_EQ(store->getInt("after"), 2);
}

}  // namespace
}  // namespace rc
