// The session's pacing and engagement: two player bots (pacing_bot.h) play the real game
// headless for 45 game minutes, one who buys no upgrades and one who spends what they have,
// and their moments are printed against the targets of the first session, then their
// engagement figures (pacing_engagement.h) per five minutes and over the whole run against
// the engagement targets, with their milestones. A third run, tapping twice a second, is shown
// beside the first session for comparison. Every missed target is named at the end. Then the
// benchmark times how fast the headless game plays, which is what keeps the pacing test cheap.
//
//   pacing                      the tables for the built-in configuration, then the benchmark
//   pacing --check              the tables only; the exit status is 1 when a target is missed
//   pacing --config FILE        the tables for a designer's gamedata.json
//   pacing --targets FILE       the targets from FILE (default: content/pacing_targets.json)
//   pacing --cars               also every car: its level, when it was full, the gap before it
//   pacing --past-location      the tapping run plays on past the location change too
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

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/sim/pacing_bot.h"

namespace {

// A designer's configuration, loaded and checked as the game does (null: the built-in one).
std::shared_ptr<GameData> g_config;
// The targets every run is held to: the targets file's (content/pacing_targets.json, the
// designer's simulator reads the same), else the built-in ones.
pacing::PacingTargets g_pacing;
pacing::EngagementTargets g_engagement;

// Reads the windows of the targets file into the two records; throws std::runtime_error
// naming the file and what is wrong with it.
void LoadTargets(const std::string& path) {
    std::ifstream f(path);
    if (!f) throw std::runtime_error(path + ": cannot be read");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(f);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    for (const nlohmann::json& table : root.at("tables")) {
        for (const nlohmann::json& t : table.at("targets")) {
            const std::string measure = t.at("measure");
            const double lo = t.value("min", -1e300), hi = t.value("max", 1e300);
            const pacing::Window w{lo, hi};
            if (measure == "startBalance") g_pacing.startBalance = uint64_t(lo);
            else if (measure == "firstPrice") g_pacing.firstPrice = uint64_t(lo);
            else if (measure == "firstPurchase") g_pacing.firstPurchaseBy = hi;
            else if (measure == "secondPurchaseGap") g_pacing.secondPurchaseGap = w;
            else if (measure == "firstMergePossible") g_pacing.firstMergePossibleBy = hi;
            else if (measure == "firstFullCar") g_pacing.firstFullCar = w;
            else if (measure == "carLevelSlowdown") {
                g_pacing.levelSlowdown = w;
                g_pacing.levels = t.value("levels", g_pacing.levels);
            } else if (measure == "firstNewCarLevel") g_pacing.firstNewCarLevel = w;
            else if (measure == "firstLocationChange") g_pacing.firstLocationChange = w;
            else if (measure == "idleShare") g_engagement.maxIdleShare = hi;
            else if (measure == "longestWait") g_engagement.maxWait = hi;
            else if (measure == "boardFill") g_engagement.minFill = lo;
            else if (measure == "mergesPerMinute") g_engagement.minMergesPerMinute = lo;
            else throw std::runtime_error(path + ": unknown measure \"" + measure + "\"");
        }
    }
}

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
    for (int level = 0; level < g_pacing.levels; ++level) {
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

// The first session's moments for each player against their targets ("ok" or "NO" after each).
void PrintTable(const pacing::Timeline& quiet, const pacing::Timeline& spender, const pacing::Timeline& tapping) {
    auto row = [](const char* moment, const char* target, const std::string& a, int metA, const std::string& b, int metB,
                  const std::string& c) {
        auto met = [](int m) { return m < 0 ? "" : m ? "ok" : "NO"; };
        std::printf("| %-26s | %-24s | %-34s | %-3s | %-34s | %-3s | %-34s |\n", moment, target, a.c_str(), met(metA),
                    b.c_str(), met(metB), c.c_str());
    };
    auto first = [](const pacing::Timeline& t) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s (%llu, price %llu)", Clock(t.purchases.empty() ? -1 : t.purchases[0]).c_str(),
                      (unsigned long long)t.startBalance, (unsigned long long)t.firstPrice);
        return std::string(buf);
    };
    const pacing::PacingTargets& p = g_pacing;
    auto firstMet = [&](const pacing::Timeline& t) { return int(pacing::FirstPurchaseHolds(t, p)); };
    auto levelGaps = [](const pacing::Timeline& t, int level) {
        auto by = t.GapsByLevel();
        return by.count(level) ? Gaps(by[level]) : std::string("-");
    };
    auto merge = [&](const pacing::Timeline& t) { return int(pacing::FirstMergeHolds(t, p)); };
    std::printf("The first session (game time)\n\n");
    std::printf("| %-26s | %-24s | %-34s | %-3s | %-34s | %-3s | %-34s |\n", "moment", "target", "no upgrades", "met",
                "spender", "met", "no upgrades, taps 2/s");
    std::printf("|%s|%s|%s|-----|%s|-----|%s|\n", std::string(28, '-').c_str(), std::string(26, '-').c_str(),
                std::string(36, '-').c_str(), std::string(36, '-').c_str(), std::string(36, '-').c_str());
    row("first purchase", "at once (200, price 100)", first(quiet), firstMet(quiet), first(spender), firstMet(spender),
        first(tapping));
    auto second = [](const pacing::Timeline& t) { return Clock(t.SecondPurchaseGap()) + " later"; };
    row("second purchase", "about 6 s later", second(quiet), p.secondPurchaseGap.Holds(quiet.SecondPurchaseGap()),
        second(spender), p.secondPurchaseGap.Holds(spender.SecondPurchaseGap()), second(tapping));
    row("first merge possible", "within 20 s", Clock(quiet.firstMergePossible), merge(quiet),
        Clock(spender.firstMergePossible), merge(spender), Clock(tapping.firstMergePossible));
    row("first full car", "about 60 s", Clock(quiet.FirstFullCar()), p.firstFullCar.Holds(quiet.FirstFullCar()),
        Clock(spender.FirstFullCar()), p.firstFullCar.Holds(spender.FirstFullCar()), Clock(tapping.FirstFullCar()));
    for (int level = 0; level < 2; ++level) {
        const std::string moment = "gaps of car level " + std::to_string(level);
        row(moment.c_str(), "", levelGaps(quiet, level), -1, levelGaps(spender, level), -1, levelGaps(tapping, level));
    }
    row("median gap per car level", "each a little slower", Rhythm(quiet), pacing::RhythmHolds(quiet, p), Rhythm(spender),
        pacing::RhythmHolds(spender, p), Rhythm(tapping));
    row("first new car level", "3-5 minutes", Clock(quiet.FirstNewCarLevel()),
        p.firstNewCarLevel.Holds(quiet.FirstNewCarLevel()), Clock(spender.FirstNewCarLevel()),
        p.firstNewCarLevel.Holds(spender.FirstNewCarLevel()), Clock(tapping.FirstNewCarLevel()));
    row("first location change", "15-30 minutes", Clock(quiet.firstLocationChange),
        p.firstLocationChange.Holds(quiet.firstLocationChange), Clock(spender.firstLocationChange),
        p.firstLocationChange.Holds(spender.firstLocationChange), Clock(tapping.firstLocationChange));
    auto counts = [](const pacing::Timeline& t) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%zu bought, %zu merged, top L%d, at %s", t.purchases.size(), t.merges.size(),
                      t.maxAthleteLevel, Clock(t.end).c_str());
        return std::string(buf);
    };
    row("by the end of the run", "", counts(quiet), -1, counts(spender), -1, counts(tapping));
    std::printf("\n");
}

// The engagement figures of one player, per window and over the whole run, and its
// milestones.
void PrintEngagement(const char* name, const pacing::Timeline& t, const pacing::EngagementTargets& targets) {
    std::printf("Engagement, %s (targets: nothing to do at most %.0f %% after minute %s, waits at most %.0f s, "
                "board at least %.0f %% full from minute %s, at least %.1f merges a minute)\n\n",
                name, 100 * targets.maxIdleShare, pacing::Minutes(targets.idleFrom).c_str(), targets.maxWait,
                100 * targets.minFill, pacing::Minutes(targets.fillFrom).c_str(), targets.minMergesPerMinute);
    std::printf("| %-9s | %-18s | %-16s | %-16s | %-16s |\n", "minutes", "nothing to do", "longest wait", "board fill",
                "merges a minute");
    std::printf("|-----------|--------------------|------------------|------------------|------------------|\n");
    for (const pacing::Figures& f : pacing::Windows(t.moments, t.merges, t.end, targets)) {
        const pacing::Verdict v = pacing::Judge(f, targets);
        const bool whole = f.from == 0 && f.to - f.from > targets.window + 1e-6;
        char span[24], idle[24], wait[24], fill[24], merges[24];
        std::snprintf(span, sizeof span, whole ? "all 0-%s" : "%s-%s", whole ? pacing::Minutes(f.to).c_str()
                                                                              : pacing::Minutes(f.from).c_str(),
                      pacing::Minutes(f.to).c_str());
        auto mark = [](bool ok) { return ok ? "ok" : "NO"; };
        std::snprintf(idle, sizeof idle, "%5.1f %%  %s", 100 * f.idleShare, mark(v.idle));
        std::snprintf(wait, sizeof wait, "%5.1f s  %s", f.longestWait, mark(v.wait));
        std::snprintf(fill, sizeof fill, "%5.1f %%  %s", 100 * f.fill, mark(v.fill));
        std::snprintf(merges, sizeof merges, "%5.2f  %s", f.mergesPerMinute, mark(v.merges));
        std::printf("| %-9s | %-18s | %-16s | %-16s | %-16s |\n", span, idle, wait, fill, merges);
    }
    std::printf("\nMilestones, %s:", name);
    for (size_t k = 0; k < t.carLevelUps.size(); ++k) std::printf("  car level %zu %s", k + 1, Clock(t.carLevelUps[k]).c_str());
    for (size_t k = 0; k < t.locations.size(); ++k) std::printf("  location %zu %s", k + 1, Clock(t.locations[k]).c_str());
    // Line 0 is open from the start; the signs open lines 1 and on.
    for (size_t k = 0; k < t.unlocks.size(); ++k) std::printf("  line %zu %s", k + 1, Clock(t.unlocks[k]).c_str());
    std::printf("\n  %zu tap-speed and %zu income upgrades, balance %llu at the end\n\n", t.speedUpgrades.size(),
                t.incomeUpgrades.size(), t.money.empty() ? 0ull : (unsigned long long)t.money.back().balance);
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
    bool cars = false, past = false, compare = false, check = false;
    std::string targetsFile = VOLTMERGE_SOURCE_DIR "/content/pacing_targets.json";
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc) {
            const std::string path = argv[++i];
            try {
                g_config = content::LoadGameDataFile(path);
                content::ValidateGameDataTemplates(*g_config, path);
            } catch (const content::GameDataError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 1;
            }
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
        } else if (std::strcmp(argv[i], "--targets") == 0 && i + 1 < argc) {
            targetsFile = argv[++i];
        } else if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    try {
        LoadTargets(targetsFile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const pacing::EngagementTargets& targets = g_engagement;
    // The two players play the whole stretch of the engagement targets; the tapping one, a
    // comparison only, plays to the next location.
    pacing::Policy quiet;
    quiet.horizon = targets.until;
    quiet.stopAtLocationChange = false;
    pacing::Policy spender = quiet;
    spender.player = pacing::Player::Spender;
    pacing::Policy tapping;
    tapping.tapsPerSecond = 2;
    tapping.stopAtLocationChange = !past;
    pacing::Timeline a, b, c;
    try {
        a = pacing::PlaySession(quiet, g_config);
        b = pacing::PlaySession(spender, g_config);
        c = pacing::PlaySession(tapping, g_config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    PrintTable(a, b, c);
    PrintEngagement("no upgrades", a, targets);
    PrintEngagement("spender", b, targets);
    if (compare) PrintStepComparison();
    if (cars) {
        PrintCars("no upgrades", a);
        PrintCars("spender", b);
        PrintCars("no upgrades, taps 2/s", c);
    }
    // Every target each player misses, said plainly.
    int missed = 0;
    for (const auto& [name, t] : {std::pair<const char*, const pacing::Timeline*>{"no upgrades", &a}, {"spender", &b}}) {
        std::vector<std::string> misses = pacing::PacingMisses(*t, g_pacing);
        for (std::string& m : pacing::EngagementMisses(t->moments, t->merges, t->end, targets)) misses.push_back(m);
        for (const std::string& m : misses) std::printf("MISS (%s): %s\n", name, m.c_str());
        missed += int(misses.size());
    }
    std::printf(missed ? "\n%d targets missed\n\n" : "Every target met by both players\n\n", missed);
    if (check) return missed ? 1 : 0;
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
