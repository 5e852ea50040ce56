// What a launch costs before its first frame, without a window (so no GPU in the figures),
// and how finely the sounds made after it are cut:
//   BM_ConfigLoad         the built-in gamedata.json, parsed and checked
//   BM_SceneBuild         a launch's start scene built over an empty store, and its first step
//   BM_MakePack/<key>     a pack made step by step as the page makes it; counters: the steps
//                         of the pack and its longest step (what one slice may cost a frame)
// For the whole start-up with a window, see benchmarks/startup_desktop.py and
// tests/browser/startup_timing.mjs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/session.h"
#include "app/startup.h"
#include "content/gamedata_loader.h"
#include "content/sounds/sound_library.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_ConfigLoad(benchmark::State& state) {
    for (auto _ : state) {
        auto data = content::LoadEmbeddedGameData();
        content::ValidateGameDataTemplates(*data, content::kEmbeddedGameDataName);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ConfigLoad)->Unit(benchmark::kMillisecond);

void BM_SceneBuild(benchmark::State& state) {
    app::Options options;
    options.headless = true;
    std::string error;
    if (!app::Startup(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Sounds are made once per process; made here, they stay out of the figure.
    for (const std::string& key : content::SoundPackKeys()) content::SynthesizeSoundPack(key);
    engine::SetLogEcho(false);
    for (auto _ : state) {
        app::Session session(std::make_shared<engine::MemoryPrefBackend>(), options);
        session.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(&session.scene());
    }
    engine::SetLogEcho(true);
}
BENCHMARK(BM_SceneBuild)->Unit(benchmark::kMillisecond);

void BM_MakePack(benchmark::State& state, std::string key) {
    double longest = 0;
    int steps = 0;
    for (auto _ : state) {
        steps = 0;
        for (auto& recipe : content::SoundPackRecipes(key)) {
            bool made = false;
            while (!made) {
                auto t0 = Clock::now();
                made = recipe->Step();
                longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                ++steps;
            }
            benchmark::DoNotOptimize(recipe->Result());
        }
    }
    state.counters["steps"] = steps;
    state.counters["longest_step_ms"] = longest;
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& key : content::SoundPackKeys())
        benchmark::RegisterBenchmark(("BM_MakePack/" + key).c_str(), BM_MakePack, key)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
