// What a checkpoint costs on the desktop's store, the SQLite file: the real game with every
// line unlocked and every seat taken, saving its board as it does every 30 s of play. Both
// kinds of allocation are counted: the program's own (operator new) and SQLite's, as the
// blocks it asked for ("sqlite asked") and those of them that came from the heap ("sqlite
// heap") rather than from blocks it had given back.
//
// BM_SqliteCheckpoint: one checkpoint per iteration (the board written into the store, the
// store saved in one transaction), after a first one that created the board's keys.
// BM_RealGameOnSqliteStore: frames of the real game, three checkpoints among them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "benchmarks/alloc_counter.h"
#include "benchmarks/real_game.h"
#include "engine/prefs/backends/sqlite_memory.h"
#include "engine/prefs/prefs.h"
#include "game/board/LevelSettings.h"

namespace {

// A directory of its own for the store file, removed afterwards.
struct StoreDir {
    std::filesystem::path path;
    StoreDir() {
        char pattern[] = "/tmp/voltmerge-save-bench-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~StoreDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// Allocations from its making on, per step.
struct Allocations {
    uint64_t own = bench::g_allocations;
    uint64_t asked = engine::sqlite_memory::Requests();
    uint64_t heap = engine::sqlite_memory::HeapAllocations();

    void Report(benchmark::State& state, const std::string& per, int64_t steps) const {
        const double n = steps ? double(steps) : 1;
        state.counters["new/" + per] = double(bench::g_allocations - own) / n;
        state.counters["sqlite asked/" + per] = double(engine::sqlite_memory::Requests() - asked) / n;
        state.counters["sqlite heap/" + per] = double(engine::sqlite_memory::HeapAllocations() - heap) / n;
    }
};

// Times `step` (one checkpoint, one frame) on the real game over a store file.
template <class Step>
void OnStoreFile(benchmark::State& state, const std::string& per, Step step) {
    StoreDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("no directory for the store file");
        return;
    }
    bench::RealGameFullBoard game(engine::MakeSqlitePrefBackend(dir.path.string()));
    if (!game.ready() || !LevelSettings::Default()) {
        state.SkipWithError("the game has no board on a store file");
        return;
    }
    const Allocations before;
    int64_t steps = 0;
    for (auto _ : state) {
        step(game);
        ++steps;
    }
    before.Report(state, per, steps);
    state.counters["keys"] = double(game.session().prefs().All().size());
}

void BM_SqliteCheckpoint(benchmark::State& state) {
    OnStoreFile(state, "save", [](bench::RealGameFullBoard&) { LevelSettings::Default()->Checkpoint(); });
}
BENCHMARK(BM_SqliteCheckpoint)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_RealGameOnSqliteStore(benchmark::State& state) {
    OnStoreFile(state, "frame", [](bench::RealGameFullBoard& game) { game.Step(); });
}
// 100 s of play: three checkpoints.
BENCHMARK(BM_RealGameOnSqliteStore)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
