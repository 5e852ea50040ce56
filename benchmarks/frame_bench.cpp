// Flattening the real game's full board into its frame, without GL: the whole build per
// frame, and the static batcher alone (in play, and the frame one still item starts moving
// or one joins the merged set), with the memory its merged geometry holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "app/startup.h"
#include "benchmarks/alloc_counter.h"
#include "benchmarks/full_board.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/render_registry.h"
#include "engine/render/static_batcher.h"

using namespace engine;
using namespace engine::gfx;

namespace {

std::unique_ptr<app::Session> FullBoard() {
    app::Options options;
    std::string error;
    static const bool started = app::Startup(options, error);
    if (!started) return nullptr;
    engine::SetLogEcho(false);
    auto backend = bench::FullBoardStore();
    Screen::width = 540;
    Screen::height = 960;
    return std::make_unique<app::Session>(backend, options);
}

// The main view's meshes, as the frame builder collects them.
const std::vector<MeshItem>& Items(app::Session& session, ViewScratch& s) {
    Scene& scene = session.scene();
    const Camera& cam = *Camera::Main(scene);
    View v;
    const ViewInput in{scene.System<RenderRegistry>(), cam, 540, 960, cam.ViewProjection(), 1, {}, nullptr, nullptr};
    CollectMeshes(in, s, v);
    return s.items;
}

// The opaque ones among them, grouped by mesh as the batcher takes them.
void Opaque(const std::vector<MeshItem>& items, std::vector<uint32_t>& order) {
    order.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        const MeshItem& m = items[i];
        if (!m.mesh || m.color.a <= 0.0f) continue;
        if (!(m.color.a < 0.999f)) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const MeshItem &x = items[a], &y = items[b];
        if (x.mesh->id() != y.mesh->id()) return x.mesh->id() < y.mesh->id();
        return x.submesh != y.submesh ? x.submesh < y.submesh : a < b;
    });
}

size_t Bytes(const std::vector<StaticBatcher::Group>& gs) {
    size_t n = 0;
    for (const auto& g : gs) n += g.vertices.capacity() * 4 + g.indices.capacity() * 4;
    return n;
}

// Bytes of geometry in use, blanked triangles included.
size_t UsedBytes(const std::vector<StaticBatcher::Group>& gs) {
    size_t n = 0;
    for (const auto& g : gs) n += g.vertices.size() * 4 + g.indices.size() * 4;
    return n;
}

// Per-frame times in microseconds: median and longest, as counters.
void Report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["max_us"] = us.back();
}

// The whole flattening of the game's frame, with what it allocates.
void BM_BuildFullBoard(benchmark::State& state) {
    auto session = FullBoard();
    Frame f;
    f.width = 540;
    f.height = 960;
    FrameBuilder builder;
    for (int i = 0; i < 600; ++i) {
        session->Step(1.0f / 60);
        builder.Build(session->scene(), f);
    }
    std::vector<double> us;
    uint64_t allocations = 0;
    for (auto _ : state) {
        session->Step(1.0f / 60);
        const uint64_t before = bench::g_allocations;
        auto t0 = std::chrono::steady_clock::now();
        builder.Build(session->scene(), f);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::g_allocations - before;
        state.SetIterationTime(s);
        us.push_back(s * 1e6);
    }
    Report(state, us);
    state.counters["allocs_per_frame"] = double(allocations) / double(us.size());
}
BENCHMARK(BM_BuildFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The batcher's share of each frame in play: items join the merged set as they keep still
// and leave it as they move (athletes, the car).
void BM_BatcherInPlay(benchmark::State& state) {
    auto session = FullBoard();
    ViewScratch scratch;
    StaticBatcher batcher;
    std::vector<uint32_t> order, dynamic;
    // Played long enough that the set merged first is in place: what follows is play.
    for (int i = 0; i < 600; ++i) {
        session->Step(1.0f / 60);
        Opaque(Items(*session, scratch), order);
        batcher.Update(scratch.items, order, dynamic);
        batcher.MergeMoving(scratch.items, dynamic);
    }
    std::vector<double> us;
    int rebuilds = 0;
    double changedMax = 0, stillMax = 0;
    for (auto _ : state) {
        session->Step(1.0f / 60);
        const std::vector<MeshItem>& items = Items(*session, scratch);
        Opaque(items, order);
        auto t0 = std::chrono::steady_clock::now();
        const bool changed = batcher.Update(items, order, dynamic);
        rebuilds += changed;
        batcher.MergeMoving(items, dynamic);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        us.push_back(s * 1e6);
        if (changed) changedMax = std::max(changedMax, s * 1e6);
        else stillMax = std::max(stillMax, s * 1e6);
    }
    Report(state, us);
    state.counters["rebuilds"] = rebuilds;
    state.counters["max_changed_us"] = changedMax;
    state.counters["max_unchanged_us"] = stillMax;
    state.counters["static_MB"] = double(Bytes(batcher.groups())) / 1e6;
    state.counters["moving_MB"] = double(Bytes(batcher.moving())) / 1e6;
    state.counters["static_used_MB"] = double(UsedBytes(batcher.groups())) / 1e6;
    state.counters["moving_used_MB"] = double(UsedBytes(batcher.moving())) / 1e6;
    state.counters["merged_items"] = double(batcher.mergedItems());
}
BENCHMARK(BM_BatcherInPlay)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A settled batcher over the game's still frame, and one item of it that moves.
struct Settled {
    std::unique_ptr<app::Session> session = FullBoard();
    ViewScratch scratch;
    std::vector<MeshItem> items, moved;
    std::vector<uint32_t> order, dynamic;
    StaticBatcher batcher;
    Settled() {
        for (int i = 0; i < 600; ++i) session->Step(1.0f / 60);
        items = Items(*session, scratch);
        Opaque(items, order);
        moved = items;
        moved[order[order.size() / 2]].model.m[13] += 0.01f;
    }
};

void BM_BatcherOneLeaves(benchmark::State& state) {
    Settled s;
    for (int i = 0; i <= StaticBatcher::kStillFrames; ++i) s.batcher.Update(s.items, s.order, s.dynamic);
    for (auto _ : state) {
        state.PauseTiming();
        StaticBatcher b = s.batcher;
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.Update(s.moved, s.order, s.dynamic));
    }
    state.counters["merged_items"] = double(s.batcher.mergedItems());
}
BENCHMARK(BM_BatcherOneLeaves)->Unit(benchmark::kMicrosecond);

void BM_BatcherOneJoins(benchmark::State& state) {
    Settled s;
    for (int i = 0; i <= StaticBatcher::kStillFrames; ++i) s.batcher.Update(s.moved, s.order, s.dynamic);
    s.batcher.Update(s.items, s.order, s.dynamic);  // it moves back, and keeps still from now on
    for (int i = 1; i < StaticBatcher::kStillFrames; ++i) s.batcher.Update(s.items, s.order, s.dynamic);
    for (auto _ : state) {
        state.PauseTiming();
        StaticBatcher b = s.batcher;
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.Update(s.items, s.order, s.dynamic));
    }
    state.counters["merged_items"] = double(s.batcher.mergedItems());
}
BENCHMARK(BM_BatcherOneJoins)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
