// The game's logic for one frame with a full board: twelve athletes on three lines, a charge
// tick every half second, and about sixty energy pulses sliding along the wires at any time,
// while the charger moves energy into the car. Global operator new is counted so that the
// steady state can be held to zero allocations per frame: athletes and spheres come from
// pools, and the pulse routines' frames from the routine pool.
//
// BM_FullBoard runs a station built here in code (the same pieces the level template holds);
// BM_LevelLocation0 runs the authored level when content has registered it, with and without
// its ropes and barrier transitions;
// BM_RealGameFullBoard runs the whole game as the headless driver does (HUD, panels, camera,
// input), past the tutorial, with every line unlocked and every seat taken.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "benchmarks/alloc_counter.h"
#include "benchmarks/real_game.h"
#include "content/gamedata_loader.h"
#include "content/look/CablePlug.h"
#include "content/look/RopeLine.h"
#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/line_renderer.h"
#include "game/ambient/BarrierMoveTransition.h"
#include "game/ambient/BarrierRotateTransition.h"
#include "game/ambient/BarrierSwingTransition.h"
#include "game/board/CellManager.h"
#include "game/board/ChargingSphere.h"
#include "game/board/Generator.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/energy/LinesConection.h"
#include "game/energy/Rope.h"
#include "game/energy/WireCreate.h"
#include "testing/station_parts.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLines = 3;
constexpr int kSeats = 4;
constexpr int kLevels = 6;

// ---- A station built in code ------------------------------------------------------------------
std::string AthleteTemplate(int level) { return "bench_athlete_" + std::to_string(level); }

void RegisterTemplates() {
    static const bool once = [] {
        station_parts::RegisterTemplates("bench_sphere", "bench_cylinder", kLevels, AthleteTemplate);
        return true;
    }();
    (void)once;
}

struct Station {
    std::shared_ptr<engine::MemoryPrefBackend> backend = std::make_shared<engine::MemoryPrefBackend>();
    engine::PrefStore store{backend};
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    engine::Scene scene;
    PoolContainer* pool = nullptr;
    Charger* charger = nullptr;
    Device* device = nullptr;

    Station() {
        RegisterTemplates();
        GameStore::Use(&store);
        for (int level = 1; level <= kLevels; ++level)
            data->Generators.push_back({level, double(level), uint64_t(10 * level)});
        // A car that takes minutes to fill, so the transfer routine runs throughout.
        data->Devices = {GameData::DeviceDescription{1'000'000'000ull, 1.0f, 1, 0, 5}};
        data->DevicesTemplates = {"car"};
        data->LastCollectionCarLevel = {0};
        data->BaseChargeTime = 0.5f;
        // Routes of 9 to 15 units at 5.6 units a second, plus a frame per point: about 2.5 s, so twelve pulses
        // every half second keep about sixty in flight.
        data->WiresSphearSpeed = 2.8f;
        data->Init();
        scene.Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& { return Make(s); });
        for (int line = 0; line < kLines; ++line)
            for (int seat = 0; seat < kSeats; ++seat) Place(line, seat, 1 + (line * kSeats + seat) % kLevels);
    }
    ~Station() {
        scene.Clear();
        engine::ResetProcessState();
    }

    std::vector<GeneratorPanel*> panels;

    engine::SceneObject& Make(engine::Scene& s) {
        auto& root = s.CreateObject("Station");
        s.CreateObject("Money", &root).Add<MoneyService>();
        s.CreateObject("Routes", &root).Add<LinesConection>();
        auto& poolObj = s.CreateObject("Pools", &root);
        pool = &poolObj.Add<PoolContainer>();
        for (int level = 1; level <= kLevels; ++level) pool->Templates.push_back(AthleteTemplate(level));
        pool->SphereTemplate = "bench_sphere";

        WireCreate& main = Wire(s, root, {0, 0, 10}, 8, {0, 0, 1});
        main.isMainLine = true;
        for (int line = 0; line < kLines; ++line) {
            auto& lineObj = s.CreateObject("Line", &root);
            lineObj.node().SetPosition({line * 15.0f, 0, 0});
            auto& panel = lineObj.Add<GeneratorPanel>();
            for (int seat = 0; seat < kSeats; ++seat) {
                auto& gs = s.CreateObject("Seat", &lineObj).Add<GeneratorSeat>();
                gs.SeatNum = seat;
                gs.isAvailable = true;
                panel.Seats.emplace_back(gs);
            }
            WireCreate& branch = Wire(s, root, {line * 15.0f, 0, 0}, 12, {1, 0, 0});
            branch.MainLine = main;
            branch.LineNum = 0;
            panel.wire = branch;
            panels.push_back(&panel);
        }
        auto& chargerObj = s.CreateObject("Charger", &root);
        charger = &chargerObj.Add<Charger>();
        device = &s.CreateObject("Car", &chargerObj).Add<Device>();
        device->AcceptsCharge = true;
        charger->AttachedDevices.emplace_back(*device);
        return root;
    }

    WireCreate& Wire(engine::Scene& s, engine::SceneObject& parent, engine::Vec3 at, int count, engine::Vec3 step) {
        auto& o = s.CreateObject("Wire", &parent);
        o.node().SetPosition(at);
        auto& line = o.Add<engine::LineRenderer>();
        line.worldSpace = false;
        for (int i = 0; i < count; ++i) line.points.push_back(step * float(i));
        auto& wire = o.Add<WireCreate>();
        wire.lineRenderer = line;
        wire.Cylinder = "bench_cylinder";
        return wire;
    }

    void Place(int line, int seat, int level) {
        GeneratorSeat& gs = *panels[size_t(line)]->Seats[size_t(seat)];
        pool->GetFreeElement(level, gs);
    }
};

// One frame of the real game, kept out of line so that an instruction count can be taken of
// the timed frames alone: valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'.
[[gnu::noinline]] void MeasuredFrame(app::Session& session, const engine::PlatformEvents& events) {
    session.ApplyEvents(events);
    session.Step(kFrame);
}

// Steps `scene` to a steady state (pools, lists and caches settle), samples how many pulses
// are in flight, then times frames and counts what they allocate.
void RunFrames(benchmark::State& state, engine::Scene& scene, PoolContainer& pool) {
    for (int i = 0; i < 60 * 10; ++i) scene.Step(kFrame);
    int64_t pulses = 0;
    constexpr int kSampled = 60 * 10;
    for (int i = 0; i < kSampled; ++i) {
        scene.Step(kFrame);
        pulses += station_parts::SpheresInFlight(pool);
    }
    const uint64_t allocationsBefore = bench::g_allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        scene.Step(kFrame);
        ++frames;
    }
    const uint64_t allocations = bench::g_allocations - allocationsBefore;
    state.counters["allocs/frame"] = frames ? double(allocations) / double(frames) : 0;
    state.counters["pulses"] = double(pulses) / kSampled;
    state.counters["athletes"] = double(pool.Generators.size());
}

void BM_FullBoard(benchmark::State& state) {
    Station station;
    RunFrames(state, station.scene, *station.pool);
}
BENCHMARK(BM_FullBoard)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// Switches off every rope, its drawing and the cable's plug, and every barrier transition.
void StillAmbience(engine::Scene& scene) {
    using namespace Tallowin::BarrierTransitions;
    for (auto* c : scene.FindAll<Rope>()) c->SetEnabled(false);
    for (auto* c : scene.FindAll<content::RopeLine>()) c->SetEnabled(false);
    for (auto* c : scene.FindAll<content::CablePlug>()) c->SetEnabled(false);
    for (auto* c : scene.FindAll<BarrierMoveTransition>()) c->SetEnabled(false);
    for (auto* c : scene.FindAll<BarrierRotateTransition>()) c->SetEnabled(false);
    for (auto* c : scene.FindAll<BarrierSwingTransition>()) c->SetEnabled(false);
}

// The authored location with the built-in configuration, every line unlocked and every seat
// taken, the charge interval at half a second. Arg 1: as authored; arg 0: its ropes and
// barrier transitions switched off, so the pair gives their share of the frame.
void BM_LevelLocation0(benchmark::State& state) {
    if (!engine::Templates::Has("level_location_0")) {
        state.SkipWithError("content has not registered \"level_location_0\" yet");
        return;
    }
    auto backend = std::make_shared<engine::MemoryPrefBackend>();
    engine::PrefStore store{backend};
    GameStore::Use(&store);
    GameStore::WriteInt("Tutorial", 1);
    auto data = content::LoadEmbeddedGameData();
    data->BaseChargeTime = 0.5f;
    content::UseGameData(data);
    for (auto& asset : content::ConfigurationAssets()) asset->Init();
    {
        engine::Scene scene;
        auto& services = scene.CreateObject("Services");
        services.Add<MoneyService>();
        scene.Instantiate("level_location_0");
        scene.Step(kFrame);
        CellManager* board = scene.Find<CellManager>();
        PoolContainer* pool = scene.Find<PoolContainer>();
        if (!board || !pool) {
            state.SkipWithError("the level has no board or no pool container");
        } else {
            bench::FillBoard(*board);
            if (state.range(0) == 0) StillAmbience(scene);
            RunFrames(state, scene, *pool);
            state.counters["ropes"] = state.range(0) == 0 ? 0 : double(scene.FindAll<Rope>().size());
        }
        scene.Clear();
    }
    engine::ResetProcessState();
}
BENCHMARK(BM_LevelLocation0)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_RealGameFullBoard(benchmark::State& state) {
    bench::RealGameFullBoard game(std::make_shared<engine::MemoryPrefBackend>());
    if (!game.ready()) {
        state.SkipWithError("the game has no board or no pool container");
        return;
    }
    // The timed frames hold three checkpoints.
    const uint64_t allocationsBefore = bench::g_allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        MeasuredFrame(game.session(), game.events());
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? double(bench::g_allocations - allocationsBefore) / double(frames) : 0;
    state.counters["pulses"] = double(station_parts::SpheresInFlight(game.pool()));
    state.counters["athletes"] = double(game.pool().Generators.size());
}
BENCHMARK(BM_RealGameFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
