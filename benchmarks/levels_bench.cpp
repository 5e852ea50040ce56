// A level switch as the player meets it: the location (or the collection room) in place is
// destroyed at once, the next one is instantiated, and the first frame of it runs (its board
// restored, its first car placed, its wires laid). Headless, on the whole game as the driver
// runs it. The target is under 20 ms a switch.
//
// BM_LevelSwitch/0: location to location (0 -> 1 -> 2 -> 0 ...);
// BM_LevelSwitch/1: location to the collection room and back, each way counted.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/options.h"
#include "app/session.h"
#include "content/reveal.h"
#include "content/templates.h"
#include "engine/core/screen.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/levels/LevelManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_LevelSwitch(benchmark::State& state) {
    auto backend = std::make_shared<engine::MemoryPrefBackend>();
    {
        engine::PrefStore seed{backend};
        seed.SetInt("Tutorial", 1);
        seed.Save();
    }
    app::Options options;
    options.headless = true;
    app::Session session(backend, options);
    engine::PlatformEvents events;
    events.width = engine::Screen::width;
    events.height = engine::Screen::height;
    // Past the loading screen, as a player would be.
    for (int i = 0; i < 180; ++i) {
        session.ApplyEvents(events);
        session.Step(kFrame);
    }
    LevelManager* levels = LevelManager::Default();
    if (!levels) {
        state.SkipWithError("the game has no level manager");
        return;
    }
    const bool room = state.range(0) == 1;
    int next = 0;
    for (auto _ : state) {
        if (room) {
            next = levels->CurrentLevelIndex == content::kCollectionLevel ? 0 : content::kCollectionLevel;
        } else {
            next = (next + 1) % content::kLocations;
        }
        levels->SelectLevel(next, false);
        session.ApplyEvents(events);
        session.Step(kFrame);
    }
}
BENCHMARK(BM_LevelSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
