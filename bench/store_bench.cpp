// Store writes and reads, for the SQLite store on a temp file and the memory store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

/// A store of the kind under test, with a few hundred keys like a played game.
struct Fixture {
    explicit Fixture(bool sqlite) {
        if (sqlite) {
            std::string pattern = (fs::temp_directory_path() / "rc_store_bench_XXXXXX").string();
            // mkdtemp replaces the trailing X characters in place with a unique name, so it needs
            // a writable buffer. Only on success is dir set, and the destructor removes the folder
            // only then.
            if (::mkdtemp(pattern.data())) dir = pattern;
            store = SqliteStore::open((dir / "store.db").string(), log);
        } else {
            store = std::make_unique<MemoryStore>();
        }
        // Two keys for each of 80 levels plus the two below make 162. Score and Textname are set
        // here so that the read benchmarks find existing keys.
        for (int i = 1; i <= 80; ++i) {
            store->setInt("Level" + std::to_string(i), 1);
            store->setInt("Stars" + std::to_string(i), i % 4);
        }
        store->setInt("Score", 1000);
        store->setString("Textname", "Robotto Player");
    }
    ~Fixture() {
        // The store goes first, so that it is gone before its folder is deleted. The error code
        // overload keeps a failed delete from throwing out of the destructor.
        store.reset();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    // Declared before the store, so it outlives the store opened with it.
    Log log;
    fs::path dir;
    std::unique_ptr<Store> store;
};

void BM_SetInt(benchmark::State& state) {
    Fixture f(state.range(0) != 0);
    int32_t v = 0;
    for (auto _ : state) f.store->setInt("Score", ++v);  // a new value each time
    // Any line in the log, whether from opening, filling or the loop, marks the run as failed.
    if (!f.log.lines().empty()) state.SkipWithError(f.log.lines().front().text.c_str());
}

void BM_GetInt(benchmark::State& state) {
    Fixture f(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(f.store->getInt("Score"));
}

void BM_SetString(benchmark::State& state) {
    Fixture f(state.range(0) != 0);
    std::vector<std::string> names = {"Robotto Player", "Robotto Player 2"};
    std::size_t i = 0;
    // The first index is 1, which differs from the name stored by the fixture, and the two then
    // alternate, so every write changes the value.
    for (auto _ : state) f.store->setString("Textname", names[++i & 1]);
    if (!f.log.lines().empty()) state.SkipWithError(f.log.lines().front().text.c_str());
}

void BM_GetString(benchmark::State& state) {
    Fixture f(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(f.store->getString("Textname"));
}

void BM_Flush(benchmark::State& state) {
    Fixture f(state.range(0) != 0);
    int32_t v = 0;
    for (auto _ : state) {
        // A fresh value gives each flush something new to write; the timing covers both calls.
        f.store->setInt("MY_REWARD_KEY", ++v);
        f.store->flush();
    }
}

// Arg 1: SqliteStore on a temp file; arg 0: MemoryStore.
BENCHMARK(BM_SetInt)->ArgName("sqlite")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt)->ArgName("sqlite")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetString)->ArgName("sqlite")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetString)->ArgName("sqlite")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Flush)->ArgName("sqlite")->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rc
