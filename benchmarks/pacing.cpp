// The first session's pacing: a player bot (pacing_bot.h) plays the real game headless, once
// without tapping and once tapping twice a second, and the timeline is printed against the
// targets of the first session ("ok" marks the rows the untapped session meets). Then the
// benchmark times how fast the headless game plays, which is what keeps the pacing test cheap.
//
//   pacing                      the table for the built-in configuration, then the benchmark
//   pacing --config FILE        the table for a designer's gamedata.json
//   pacing --cars               also every car: its level, when it was full, the gap before it
//   pacing --past-location      play on past the location change (to 40 minutes)
//   pacing --step S             also thirty minutes at 1/60 s and at S s frames side by side
//                               (money each minute, cars, speed); S is the benchmark's coarse step
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "benchmarks/pacing_bot.h"

namespace {

std::optional<std::string> g_config;

std::string Clock(double s) {
    if (s < 0) return "never";
    char buf[32];
    if (s < 120)
        std::snprintf(buf, sizeof buf, "%.1f s", s);
    else
        std::snprintf(buf, sizeof buf, "%d:%04.1f", int(s) / 60, s - 60.0 * double(int(s) / 60));
    return buf;
}

std::string Gaps(const std::vector<double>& gaps) {
    std::string s;
    for (double g : gaps) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%.0f", s.empty() ? "" : " ", g);
        s += buf;
    }
    return s.empty() ? "-" : s + " s";
}

// Median gap of each car level of the first location, and how much slower each is than the
// level before.
std::string Rhythm(const pacing::Timeline& t) {
    std::string s;
    for (int level = 0; level < pacing::kFirstLocationCarLevels; ++level) {
        const double m = t.MedianGap(level);
        if (m < 0) break;
        char buf[40];
        if (level == 0)
            std::snprintf(buf, sizeof buf, "%.0f", m);
        else
            std::snprintf(buf, sizeof buf, " %.0f (x%.2f)", m, m / t.MedianGap(level - 1));
        s += buf;
    }
    return s.empty() ? "-" : s + " s";
}

bool RhythmHolds(const pacing::Timeline& t) {
    for (int level = 1; level < pacing::kFirstLocationCarLevels; ++level) {
        const double before = t.MedianGap(level - 1), now = t.MedianGap(level);
        if (before <= 0 || now < 0 || !pacing::kLevelSlowdown.Holds(now / before)) return false;
    }
    return true;
}

void PrintTable(const pacing::Timeline& quiet, const pacing::Timeline& tapping) {
    // `met`: 1 the untapped session meets the target, 0 it does not, -1 no target to meet.
    auto row = [](const char* moment, const char* target, const std::string& a, int met, const std::string& b) {
        std::printf("| %-28s | %-27s | %-38s | %-3s | %-38s |\n", moment, target, a.c_str(),
                    met < 0 ? "" : met ? "ok" : "NO", b.c_str());
    };
    auto first = [](const pacing::Timeline& t) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s (balance %llu, price %llu)", Clock(t.purchases.empty() ? -1 : t.purchases[0]).c_str(),
                      (unsigned long long)t.startBalance, (unsigned long long)t.firstPrice);
        return std::string(buf);
    };
    auto levelGaps = [](const pacing::Timeline& t, int level) {
        auto by = t.GapsByLevel();
        return by.count(level) ? Gaps(by[level]) : std::string("-");
    };
    std::printf("First session, no upgrades (game time)\n\n");
    std::printf("| %-28s | %-27s | %-38s | %-3s | %-38s |\n", "moment", "target", "no taps", "met", "taps 2/s");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(30, '-').c_str(), std::string(29, '-').c_str(),
                std::string(40, '-').c_str(), std::string(5, '-').c_str(), std::string(40, '-').c_str());
    const double firstBuy = quiet.purchases.empty() ? -1 : quiet.purchases[0];
    row("first purchase", "at once (200, price 100)", first(quiet),
        firstBuy >= 0 && firstBuy <= pacing::kFirstPurchaseBy && quiet.startBalance == 200 && quiet.firstPrice == 100,
        first(tapping));
    row("second purchase", "about 6 s later", Clock(quiet.SecondPurchaseGap()) + " later",
        pacing::kSecondPurchaseGap.Holds(quiet.SecondPurchaseGap()), Clock(tapping.SecondPurchaseGap()) + " later");
    row("first merge possible", "within 20 s", Clock(quiet.firstMergePossible),
        quiet.firstMergePossible >= 0 && quiet.firstMergePossible <= pacing::kFirstMergePossibleBy,
        Clock(tapping.firstMergePossible));
    row("first full car", "about 60 s", Clock(quiet.FirstFullCar()), pacing::kFirstFullCar.Holds(quiet.FirstFullCar()),
        Clock(tapping.FirstFullCar()));
    for (int level = 0; level < 2; ++level) {
        const std::string moment = "gaps of car level " + std::to_string(level);
        row(moment.c_str(), "", levelGaps(quiet, level), -1, levelGaps(tapping, level));
    }
    row("median gap per car level", "each a little slower", Rhythm(quiet), RhythmHolds(quiet), Rhythm(tapping));
    row("first new car level", "3-5 minutes", Clock(quiet.FirstNewCarLevel()),
        pacing::kFirstNewCarLevel.Holds(quiet.FirstNewCarLevel()), Clock(tapping.FirstNewCarLevel()));
    row("first location change", "15-30 minutes", Clock(quiet.firstLocationChange),
        pacing::kFirstLocationChange.Holds(quiet.firstLocationChange), Clock(tapping.firstLocationChange));
    auto counts = [](const pacing::Timeline& t) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%zu bought, %zu merged, %zu lines, top L%d", t.purchases.size(), t.merges.size(),
                      t.unlocks.size(), t.maxAthleteLevel);
        return std::string(buf);
    };
    row("by the end of the run", "", counts(quiet), -1, counts(tapping));
    std::printf("\n");
}

void PrintCars(const char* name, const pacing::Timeline& t) {
    std::printf("Cars, %s\n", name);
    std::vector<double> gaps = t.Gaps();
    for (size_t i = 0; i < t.cars.size(); ++i)
        std::printf("  car %2zu  level %2d  full at %-9s gap %5.1f s  charging %5.1f s\n", i + 1, t.cars[i].carLevel,
                    Clock(t.cars[i].time).c_str(), gaps[i], t.cars[i].charge);
    std::printf("  line unlocks at:");
    for (double u : t.unlocks) std::printf(" %s", Clock(u).c_str());
    std::printf("\n\n");
}

// The coarse frame step of the simulation runs (--step S).
float g_coarseStep = 0.1f;

// Plays `policy` and says how long it took in real seconds.
pacing::Timeline Timed(const pacing::Policy& policy, double& seconds) {
    auto start = std::chrono::steady_clock::now();
    pacing::Timeline t = pacing::PlaySession(policy, g_config);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return t;
}

// Thirty game minutes at 1/60 s frames and at the coarse step, side by side: the money each
// minute, every car that was full, and how fast each run went.
void PrintStepComparison() {
    pacing::Policy fine;
    fine.horizon = 30 * 60;
    fine.stopAtLocationChange = false;
    pacing::Policy coarse = fine;
    coarse.frame = g_coarseStep;
    double fineSeconds = 0, coarseSeconds = 0;
    const pacing::Timeline a = Timed(fine, fineSeconds), b = Timed(coarse, coarseSeconds);
    auto percent = [](double x, double reference) { return reference > 0 ? 100.0 * (x - reference) / reference : 0.0; };
    std::printf("Thirty game minutes, no taps: frames of 1/60 s against frames of %g s\n\n", double(g_coarseStep));
    std::printf("| %-6s | %-14s | %-14s | %-14s | %-14s | %-8s |\n", "minute", "balance 1/60", "earned 1/60",
                "balance coarse", "earned coarse", "earned");
    std::printf("|--------|----------------|----------------|----------------|----------------|----------|\n");
    for (size_t i = 0; i < std::max(a.money.size(), b.money.size()); ++i) {
        auto cell = [&](const pacing::Timeline& t, bool earned) {
            return i < t.money.size() ? std::to_string(earned ? t.money[i].earned : t.money[i].balance) : std::string("-");
        };
        const bool both = i < a.money.size() && i < b.money.size();
        char diff[16] = "-";
        if (both) std::snprintf(diff, sizeof diff, "%+.2f %%", percent(double(b.money[i].earned), double(a.money[i].earned)));
        std::printf("| %6zu | %14s | %14s | %14s | %14s | %8s |\n", i + 1, cell(a, false).c_str(), cell(a, true).c_str(),
                    cell(b, false).c_str(), cell(b, true).c_str(), diff);
    }
    std::printf("\n| %-4s | %-18s | %-18s |\n", "car", "full at (1/60)", "full at (coarse)");
    std::printf("|------|--------------------|--------------------|\n");
    for (size_t i = 0; i < std::max(a.cars.size(), b.cars.size()); ++i) {
        auto cell = [&](const pacing::Timeline& t) {
            if (i >= t.cars.size()) return std::string("-");
            return Clock(t.cars[i].time) + " (level " + std::to_string(t.cars[i].carLevel) + ")";
        };
        std::printf("| %4zu | %-18s | %-18s |\n", i + 1, cell(a).c_str(), cell(b).c_str());
    }
    std::printf("\nearned after 30 minutes: %llu at 1/60 s, %llu at %g s (%+.2f %%)\n", (unsigned long long)a.earned,
                (unsigned long long)b.earned, double(g_coarseStep), percent(double(b.earned), double(a.earned)));
    std::printf("real time: %.2f s at 1/60 s (%.0fx real time), %.3f s at %g s (%.0fx real time)\n\n", fineSeconds,
                a.end / fineSeconds, coarseSeconds, double(g_coarseStep), b.end / coarseSeconds);
}

// The first five minutes of a session, played as fast as the headless game goes: at 1/60 s
// frames (0) and at the coarse step (1).
void BM_FirstFiveMinutes(benchmark::State& state) {
    pacing::Policy policy;
    policy.horizon = 300;
    if (state.range(0) == 1) policy.frame = g_coarseStep;
    double played = 0;
    for (auto _ : state) {
        pacing::Timeline t = pacing::PlaySession(policy, g_config);
        played += t.end;
        benchmark::DoNotOptimize(t.cars.size());
    }
    state.counters["game_s_per_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FirstFiveMinutes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    bool cars = false, past = false, compare = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc) {
            std::ifstream f(argv[++i]);
            if (!f) {
                std::fprintf(stderr, "cannot open %s\n", argv[i]);
                return 1;
            }
            std::stringstream ss;
            ss << f.rdbuf();
            g_config = ss.str();
        } else if (std::strcmp(argv[i], "--step") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const float step = std::strtof(argv[++i], &end);
            if (*end || !(step > 0 && step <= 1.0f / 3.0f)) {
                std::fprintf(stderr, "--step takes seconds above 0 and at most 1/3, not \"%s\"\n", argv[i]);
                return 1;
            }
            g_coarseStep = step;
            compare = true;
        } else if (std::strcmp(argv[i], "--cars") == 0) {
            cars = true;
        } else if (std::strcmp(argv[i], "--past-location") == 0) {
            past = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    pacing::Policy quiet;
    quiet.stopAtLocationChange = !past;
    pacing::Policy tapping = quiet;
    tapping.tapsPerSecond = 2;
    pacing::Timeline a, b;
    try {
        a = pacing::PlaySession(quiet, g_config);
        b = pacing::PlaySession(tapping, g_config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    PrintTable(a, b);
    if (compare) PrintStepComparison();
    if (cars) {
        PrintCars("no taps", a);
        PrintCars("taps 2/s", b);
    }
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
