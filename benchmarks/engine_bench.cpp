// One frame of a busy scene, and what starting a tween costs.
//
// The scene is what a full board looks like to the engine, times a few: 1000 active
// objects, each with two components and one routine waiting on a timer, some endless
// tweens, and short tweens started by the routines as they wake (the way athletes send
// pulses). Global operator new is counted so that the steady state can be held to zero
// allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "benchmarks/alloc_counter.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Per-frame work of the kind game components do: read the clock, touch a field.
struct Ticker : Component {
    float acc = 0;
    void OnFrame() override { acc += time().deltaTime; }
};

// Waits on a timer; on waking, sends a short "pulse" tween along its node.
struct Pulser : Component {
    float interval = 1;
    int wakes = 0;
    bool pulse = false;
    void OnFirstFrame() override { StartRoutine(Run()); }
    Routine Run() {
        while (true) {
            co_await Wait(interval);
            ++wakes;
            if (pulse) {
                node().SetLocalPosition({0, 0, 0});
                Tweens::MoveLocal(node(), {0, 1, 0}, 0.3f).SetEase(Ease::OutCubic).OnComplete([this] { ++wakes; });
            }
        }
    }
};

struct BusyScene {
    Scene scene;
    explicit BusyScene(int objects = 1000) {
        for (int i = 0; i < objects; ++i) {
            SceneObject& o = scene.CreateObject("obj");
            o.Add<Ticker>();
            Pulser& p = o.Add<Pulser>();
            p.interval = 0.5f + float(i % 50) * 0.05f;  // wakes spread over frames
            p.pulse = i % 10 == 0;                       // a tenth start tweens on waking
            if (i % 20 == 0)
                Tweens::Scale(o.node(), 1.2f, 3.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
            if (i % 100 == 0) {
                Sequence s = Tweens::NewSequence(scene);
                s.AppendInterval(0.5f)
                    .Append(Tweens::RotateLocalBy(o.node(), {0, 90, 0}, 0.5f))
                    .SetLoops(-1, LoopType::Restart);
            }
        }
        // Pooled clones wait inactive, as the game keeps athletes and energy spheres.
        for (int i = 0; i < 100; ++i) {
            SceneObject& o = scene.CreateObject("pooled");
            o.SetActive(false);
            o.Add<Ticker>();
        }
        // Warm up: every routine has woken and every pool has grown to its steady size.
        for (int i = 0; i < 600; ++i) scene.Step(kFrame);
    }
};

void BM_Frame1000Objects(benchmark::State& state) {
    const uint64_t setupStart = bench::g_allocations;
    BusyScene busy;
    const uint64_t setup = bench::g_allocations - setupStart;
    uint64_t frames = 0;
    const uint64_t before = bench::g_allocations;
    for (auto _ : state) {
        busy.scene.Step(kFrame);
        ++frames;
    }
    const uint64_t allocations = bench::g_allocations - before;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["setup_allocs"] = double(setup);  // shows the counter is live
    state.counters["routines"] = busy.scene.routines().Count();
    state.counters["tweens"] = Tweens::ActiveCount(busy.scene);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

// Start a typical tween (a node helper with a small completion lambda) and kill it.
void BM_TweenStartAndKill(benchmark::State& state) {
    Scene scene;
    SceneObject& o = scene.CreateObject("obj");
    int done = 0;
    Tweens::Move(o.node(), {1, 0, 0}, 1).Kill();  // the system and the first pool chunk exist
    uint64_t started = 0;
    const uint64_t before = bench::g_allocations;
    for (auto _ : state) {
        Tween t = Tweens::Move(o.node(), {1, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([&done] { ++done; });
        t.Kill();
        ++started;
    }
    state.counters["allocs_per_tween"] = started ? double(bench::g_allocations - before) / double(started) : 0.0;
}
BENCHMARK(BM_TweenStartAndKill);

}  // namespace

BENCHMARK_MAIN();
