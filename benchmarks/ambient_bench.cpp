// What a rope step costs per point (integration and the constraint passes, tuned like the
// station's cable), and that it allocates nothing. The location's whole frame with its ropes
// and transitions running, and without them, is BM_LevelLocation0 in game_bench.
#include <benchmark/benchmark.h>

#include "benchmarks/alloc_counter.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/energy/Point.h"
#include "game/energy/Rope.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A cable of `points` points pinned at both ends, tuned like the station's, swinging from a
// sideways start; only the rope runs in its scene.
void BM_RopeStep(benchmark::State& state) {
    const int points = int(state.range(0));
    engine::Scene scene;
    auto& root = scene.CreateObject("Rope");
    auto& rope = root.Add<Rope>();
    for (int i = 0; i < points; ++i) {
        auto& o = scene.CreateObject("Point", &root);
        o.node().SetPosition({float(i) * 0.2f, 0, 0});
        auto& p = o.Add<Point>();
        p.locked = i == 0 || i == points - 1;
        rope.points.push_back(&p);
    }
    rope.FixedLenght = true;
    rope.RopeLenght = 0.28f * float(points);
    rope.NumIteraion = 12;
    rope.Smooth = 0.06f;
    for (int i = 0; i < 60; ++i) scene.Step(kFrame);
    const uint64_t before = bench::g_allocations;
    for (auto _ : state) scene.Step(kFrame);
    state.counters["allocs/frame"] = double(bench::g_allocations - before) / double(state.iterations());
    state.counters["per point"] =
        benchmark::Counter(double(points), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RopeStep)->Arg(12)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
