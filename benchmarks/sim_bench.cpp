// The simulator as a designer uses it, timed from the outside (wall clock, the whole
// program): an edit to the configuration and the answer for 45 game minutes; and a sweep
// of four values, played in parallel, against the same four runs one after the other.
//
//   sim_bench                         all of it
//   sim_bench --benchmark_filter=Edit the edit-to-answer time alone
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

const std::string kDir = std::filesystem::temp_directory_path() / "voltmerge-sim-bench";

void Run(const std::string& args) {
    const std::string cmd = std::string(VOLTMERGE_SIM_BINARY) + " " + args + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("voltmerge-sim failed: " + cmd);
}

// A designer's copy of the shipped configuration with the first car's capacity set.
std::string Edited(int capacity) {
    std::ifstream in(std::string(VOLTMERGE_SOURCE_DIR) + "/content/gamedata.json");
    nlohmann::json j = nlohmann::json::parse(in);
    j["Devices"][0]["Capacity"] = capacity;
    std::filesystem::create_directories(kDir);
    const std::string path = kDir + "/designer.json";
    std::ofstream(path) << j.dump(2);
    return path;
}

// Saving the file, then the whole answer for 45 game minutes: milestones, minutes, figures.
void BM_EditToAnswer45Minutes(benchmark::State& state) {
    const float step = state.range(0) == 0 ? 1.0f / 60.0f : 0.1f;
    int capacity = 400;
    for (auto _ : state) {
        const std::string path = Edited(capacity++);
        Run("--minutes 45 --step " + std::to_string(step) + " --config '" + path + "'");
    }
    state.SetLabel(state.range(0) == 0 ? "1/60 s frames" : "0.1 s frames");
}
BENCHMARK(BM_EditToAnswer45Minutes)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// Four capacities of the first car, 45 game minutes each: as one sweep (a process per
// variant, all at once), and as four runs one after the other (--jobs 1).
void BM_SweepOfFour(benchmark::State& state) {
    const std::string jobs = state.range(0) == 0 ? "" : " --jobs 1";
    for (auto _ : state) Run("--minutes 45 --sweep 'Devices[0].Capacity=300,420,600,900'" + jobs);
    state.SetLabel(state.range(0) == 0 ? "in parallel" : "one after the other");
}
BENCHMARK(BM_SweepOfFour)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
