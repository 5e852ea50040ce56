// How long the game's sounds take to make at start-up, and a way to hear them:
//   sound_synthesis --wav-dir=DIR   writes every clip as DIR/<name>.wav with a table of
//                                   lengths and levels, and the time each pack took
//   sound_synthesis                 runs the benchmarks
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "content/sounds/sound_library.h"
#include "engine/audio/synth.h"
#include "engine/audio/wav.h"

namespace {

// Has no BENCHMARK line of its own: the keys are known only at run time, so main registers it once
// for each and the library hands the key over.
void BM_MakeSoundPack(benchmark::State& state, std::string key) {
    for (auto _ : state) benchmark::DoNotOptimize(content::MakeSoundPack(key));
}

void BM_MakeEverySoundPack(benchmark::State& state) {
    // One iteration makes all the packs, so the figure is their sum.
    for (auto _ : state)
        for (const std::string& key : content::SoundPackKeys()) benchmark::DoNotOptimize(content::MakeSoundPack(key));
}
BENCHMARK(BM_MakeEverySoundPack)->Unit(benchmark::kMillisecond);

// One second of a detuned, filtered saw: the synthesiser's inner loop.
void BM_RenderTone(benchmark::State& state) {
    using namespace engine::synth;
    // One buffer serves every iteration, which keeps its allocation out of the time.
    Buffer b(44100, 1.0f);
    Tone t;
    t.wave = Wave::Saw;
    t.duration = 0.9f;
    t.lowPass = 2000;
    t.detuneCents = 7;
    for (auto _ : state) {
        Render(t, b, 0);
        benchmark::DoNotOptimize(b.data());
    }
    // Reported as samples per second. The product needs 64 bits: 50,000 iterations of 44,100
    // samples already pass the range of a 32-bit int.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(b.size()));
}
BENCHMARK(BM_RenderTone);

// Returns the process's exit code. The first clip that cannot be written ends the run with 1,
// leaving earlier files in place. Nothing here creates `dir`.
int WriteAll(const std::string& dir) {
    std::printf("%-28s %8s %8s %9s %9s\n", "clip", "seconds", "rate", "peak dB", "rms dB");
    double total = 0;
    for (const std::string& key : content::SoundPackKeys()) {
        auto t0 = std::chrono::steady_clock::now();
        auto clips = content::MakeSoundPack(key);
        // Stopped before any file is written or line printed, so only the synthesis counts.
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        total += ms;
        std::printf("pack %-23s %6.1f ms\n", key.c_str(), ms);
        for (auto& c : clips) {
            std::string path = dir + "/" + c->name() + ".wav";
            std::string err;
            if (!engine::WriteWav(*c, path, err)) {
                std::fprintf(stderr, "%s\n", err.c_str());
                return 1;
            }
            std::printf("  %-26s %8.3f %8d %9.2f %9.2f\n", c->name().c_str(), c->duration(), c->sampleRate(),
                        engine::synth::GainToDb(c->Peak()), engine::synth::GainToDb(c->Rms()));
        }
    }
    std::printf("total synthesis %.1f ms\n", total);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Looked for before the library starts, so no benchmark runs in this mode. The prefix is 10
    // characters long: "--wav-dir=out" leaves "out".
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--wav-dir=", 10) == 0) return WriteAll(argv[i] + 10);
    // Registration has to be finished before RunSpecifiedBenchmarks, which runs only what is known
    // by then.
    for (const std::string& key : content::SoundPackKeys())
        benchmark::RegisterBenchmark(("BM_MakeSoundPack/" + key).c_str(), BM_MakeSoundPack, key)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
