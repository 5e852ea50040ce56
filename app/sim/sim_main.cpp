/*
 * Reads the command line, plays the runs it asks for and reports on them through the streams it is
 * given. SimMain parses into an Options, checks how the options combine, then hands over either to
 * ReplayBoth or to Simulate. Simulate makes the variants, has PlanRuns turn them into jobs for
 * RunAll, and passes the results to printing, file output and target checking. Those steps find
 * runs by index, so the order of the jobs in the Plan must hold throughout. The exit code is 0 on
 * success, 1 for a missed target or a failure while running, and 2 for options that cannot be
 * used.
 */
#include "app/sim/sim_main.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/sim/replay.h"
#include "app/sim/report.h"
#include "app/sim/run_json.h"
#include "app/sim/runner.h"
#include "app/sim/targets.h"
#include "app/sim/variants.h"
#include "content/gamedata_loader.h"
#include "engine/core/log.h"
#include "voltmerge_version.h"

#ifndef VOLTMERGE_SOURCE_DIR
// Without a path from the build, the content folder is looked up relative to the directory the
// program is started in.
#define VOLTMERGE_SOURCE_DIR "."
#endif

namespace sim {
namespace {

// The content a designer edits: the source tree's own files, read at each run, so an edit
// needs no rebuild. The built-in copy stands in where the tree is gone.
const std::string kContent = std::string(VOLTMERGE_SOURCE_DIR) + "/content/";

struct Options {
    std::string config;
    Settings settings;
    // Kept as text while parsing; SimMain turns both into settings afterwards. An empty `upgrades`
    // means the option was not given, which differs from "off".
    std::string player = "greedy", upgrades;
    std::string csv, json, plot, targets = kContent + "pacing_targets.json";
    std::vector<std::string> sweeps;
    std::string replay;
    bool check = false;
    // 0 means not given, and Simulate then takes the number of cores; the option itself accepts
    // only 1 to 256.
    int jobs = 0;
};

// The shipped configuration: the source tree's, else the built-in copy.
Variant ShippedVariant() {
    // Looked up on each call, so the tree's file wins whenever it is there, even over a built-in
    // copy made from other numbers.
    if (std::filesystem::exists(kContent + "gamedata.json")) return LoadVariant(kContent + "gamedata.json");
    return VariantFromText(content::EmbeddedGameDataJson(), content::kEmbeddedGameDataName);
}

// The runs as JSON to `path`: every run, or (`one`) the first alone.
void WriteRunsJson(const std::string& path, const std::vector<Run>& runs, bool one) {
    std::ofstream f(path);
    nlohmann::json j = nlohmann::json::array();
    for (const Run& r : runs) j.push_back(ToJson(r));
    // `one` needs at least one run. It also leaves out the extra runs that PlanRuns may have added
    // for the target tables, which follow the first.
    f << (one ? j[0] : j).dump(2) << "\n";
    if (!f) throw std::runtime_error(path + ": cannot be written");
}

// --replay: the recording with the shipped numbers, then (knowing where its presses landed)
// with the designer's, each in a process of its own.
int ReplayBoth(const std::string& path, const std::string& config, const std::string& json, std::ostream& out) {
    // The recording is read once, so both configurations replay the same text.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    const Variant base = ShippedVariant();
    auto job = [&](const Variant& v, std::vector<bool> pressed) {
        // The job refers to the variant, path and script of the caller, which stay alive because
        // RunAll returns only after its jobs have ended. `pressed` is copied, since it is a
        // parameter that is gone when this lambda returns.
        return Job{v.name, [&, pressed] { return Replay(path, script, CheckedData(v.json, v.name), v.name, pressed); }};
    };
    // The limit of 2 for a single job is deliberate: at 1 RunAll would play it in this process
    // instead of a child.
    std::vector<Run> runs = RunAll({job(base, {})}, 2);
    if (!config.empty()) {
        const Variant other = LoadVariant(config);
        // This replay needs the first one's pressedAthlete, so the two cannot share one RunAll
        // call and run side by side.
        runs.push_back(RunAll({job(other, runs[0].pressedAthlete)}, 2)[0]);
    }
    PrintReplay(out, path, runs);
    if (!json.empty()) WriteRunsJson(json, runs, false);
    return 0;
}

// Whole seconds of game time at the step, as the driver counts them.
bool ValidStep(float s) { return s > 0 && s <= 1.0f / 3.0f; }

// Each option is bound to a member of `o` by reference, so `o` must outlive the parse. The checks
// here see one value at a time and fail as a ParseError; rules that span several options belong in
// OptionsProblem.
void DefineOptions(CLI::App& app, Options& o) {
    app.set_version_flag("--version", std::string("voltmerge-sim ") + kVoltmergeVersionLine);
    app.add_option("--config", o.config, "a designer's gamedata.json (default: content/gamedata.json)")
        ->check(CLI::ExistingPath);
    app.add_option("--minutes", o.settings.minutes, "game minutes to play (default 45)")
        ->check(CLI::Range(0.01, 24.0 * 60));
    app.add_option("--step", o.settings.step, "frame step in seconds, above 0 and at most 1/3 (default 1/60)");
    app.add_option("--taps", o.settings.tapsPerSecond, "taps on the ground a second while idle (default 0)")
        ->check(CLI::Range(0.0, 30.0));
    // The names must match those ParsePlayer knows, because SimMain ignores its result and relies
    // on this check.
    app.add_option("--player", o.player, "greedy (default), session or idle")
        ->check(CLI::IsMember({"greedy", "session", "idle"}));
    app.add_option("--upgrades", o.upgrades, "on or off (default: off for the session player, on for the others)")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_option("--seed", o.settings.seed, "seed of the game's random numbers (default: the game's own)");
    app.add_option("--csv", o.csv, "write minutes.csv, milestones.csv, upgrades.csv (sweep.csv) into DIR");
    app.add_option("--json", o.json, "write the whole run (every run of a sweep) as JSON to FILE");
    app.add_option("--plot", o.plot, "draw money, income, milestones and board fill to FILE.png or FILE.svg");
    // One value per --sweep keeps the option from swallowing the words after it, and take_all
    // keeps the values of repeated uses. The commas are not split here:
    // "Devices[0].Capacity=300,420,600" reaches ParseSweep as one string.
    app.add_option("--sweep", o.sweeps,
                   "FIELD=V1,V2,...: one run per value of a dotted path into the configuration, e.g.\n"
                   "Devices[0].Capacity=300,420,600; twice for a grid")
        ->expected(1)
        ->take_all();
    app.add_option("--jobs", o.jobs, "runs at once in a sweep (default: one per core)")->check(CLI::Range(1, 256));
    app.add_option("--replay", o.replay,
                   "play a recorded session (a driver script, as --record writes it) with the shipped\n"
                   "numbers and with --config's, and print the milestones of both side by side")
        ->check(CLI::ExistingFile);
    app.add_flag("--check", o.check, "hold the runs to the targets; exit 1 naming each miss");
    app.add_option("--targets", o.targets, "the targets file (default content/pacing_targets.json)");
}

// What is wrong with options that parsed one by one but do not go together; empty when
// nothing is.
std::string OptionsProblem(const Options& o) {
    // A step of 0.5 or 0 is refused here, as is NaN, which fails the comparisons.
    if (!ValidStep(o.settings.step)) {
        std::ostringstream m;
        m << "--step takes seconds above 0 and at most 1/3, not " << o.settings.step;
        return m.str();
    }
    if (o.sweeps.size() > 2) return "--sweep may be given at most twice (a grid)";
    if (!o.plot.empty() && !o.sweeps.empty())
        return "--plot draws one run; leave out --sweep (the sweep's rows go to --csv)";
    if (!o.replay.empty() && (!o.sweeps.empty() || !o.plot.empty() || o.check || !o.csv.empty()))
        return "--replay goes with --config and --json only";
    // The comparison is case-sensitive, so "run.png" passes and "run.PNG" does not. A bare ".png"
    // is refused too, because a leading dot starts a file name, not an extension.
    const std::string plotExt = std::filesystem::path(o.plot).extension().string();
    if (!o.plot.empty() && plotExt != ".png" && plotExt != ".svg")
        return "--plot " + o.plot + ": the plot is drawn as .png or .svg";
    return "";
}

// The runs to play: one per variant, and (without a sweep) one more for each target table
// measured on another player. `tableRun[t]` is the run table t is judged on.
struct Plan {
    // The variants' jobs come first and in the variants' order; jobs added for target tables
    // follow them.
    std::vector<Job> jobs;
    std::vector<size_t> tableRun;
};
// Builds the jobs and, without a sweep, maps each target table to a job with fitting settings,
// adding one only where none fits. The jobs keep references into `variants`, so that vector must
// stay alive and unchanged until RunAll is done.
Plan PlanRuns(const Settings& settings, const std::vector<Variant>& variants, const std::vector<TargetTable>& tables,
              bool sweeping) {
    Plan plan;
    std::vector<Settings> jobSettings;
    for (const Variant& v : variants) {
        plan.jobs.push_back(SimulateJob(settings, v));
        jobSettings.push_back(settings);
    }
    plan.tableRun.assign(tables.size(), 0);
    // A sweep adds no runs for other players; CheckTargets then picks tables by player and does
    // not use tableRun.
    if (sweeping) return plan;
    for (size_t t = 0; t < tables.size(); ++t) {
        const Settings s = tables[t].RunSettings(settings);
        // Upgrades are compared by their effect, not the raw number: for the greedy player -1 and
        // 1 both buy, so those settings share one run.
        auto same = [&](const Settings& j) {
            return j.player == s.player && j.BuysUpgrades() == s.BuysUpgrades() && j.tapsPerSecond == s.tapsPerSecond;
        };
        auto it = std::find_if(jobSettings.begin(), jobSettings.end(), same);
        // When nothing matches, this is the index the new job is about to take. With one variant
        // and a table that needs another player, `it` is the end, the index is 1, and the push
        // below fills slot 1. It must be computed before the push, which can invalidate `it`.
        plan.tableRun[t] = size_t(it - jobSettings.begin());
        if (it == jobSettings.end()) {
            plan.jobs.push_back(SimulateJob(s, variants[0]));
            jobSettings.push_back(s);
        }
    }
    return plan;
}

// --json, --csv and --plot.
void WriteOutputs(const Options& o, const std::vector<Run>& runs, const std::vector<std::string>& labels, bool sweeping,
                  std::ostream& out) {
    if (!o.json.empty()) WriteRunsJson(o.json, runs, !sweeping);
    if (!o.csv.empty()) {
        if (sweeping)
            WriteSweepCsv(o.csv, runs, labels);
        else
            WriteCsv(o.csv, runs[0]);
    }
    if (o.plot.empty()) return;
    // The plot is drawn from CSV files, so a folder given with --csv, already filled above, is
    // used again; otherwise a temporary one is filled for it.
    std::string dir = o.csv;
    std::string temp;
    if (dir.empty()) {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char name[] = "/tmp/voltmerge-plot-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("no temporary folder for the plot's data");
        dir = temp = name;
        WriteCsv(dir, runs[0]);
    }
    WritePlot(o.plot, dir, runs[0]);
    // `temp` is set only for the folder made here, so the user's own --csv folder is never
    // removed.
    if (!temp.empty()) std::filesystem::remove_all(temp);
    out << "plot written to " << o.plot << "\n";
}

// --check: every run against the tables it answers to; 0 when every target is met, else 1
// with each miss named.
int CheckTargets(const Options& o, const std::vector<TargetTable>& tables, const Plan& plan,
                 const std::vector<Run>& runs, const std::vector<std::string>& labels, bool sweeping,
                 std::ostream& out, std::ostream& err) {
    std::vector<Verdict> verdicts;
    if (!sweeping) {
        for (size_t t = 0; t < tables.size(); ++t) {
            std::vector<Verdict> v = Judge(tables[t], runs[plan.tableRun[t]]);
            verdicts.insert(verdicts.end(), v.begin(), v.end());
        }
    } else {
        // Each variant against the tables measured on the player it was played with.
        for (size_t i = 0; i < runs.size(); ++i)
            for (const TargetTable& table : tables)
                if (table.player == o.settings.player) {
                    std::vector<Verdict> v = Judge(table, runs[i]);
                    // The label goes in front of the value so that verdicts on the same target can
                    // be told apart between variants.
                    for (Verdict& x : v) x.value = labels[i] + ": " + x.value;
                    verdicts.insert(verdicts.end(), v.begin(), v.end());
                }
    }
    const int misses = PrintVerdicts(out, verdicts);
    if (misses == 0) {
        out << "every target met\n";
        return 0;
    }
    // The table has gone to `out`; the misses are repeated on `err`, so they still show when the
    // output is redirected.
    err << "voltmerge-sim: " << misses << " target" << (misses == 1 ? "" : "s") << " missed:";
    for (const Verdict& v : verdicts)
        if (!v.met) err << "\n  " << v.table->name << ": " << v.target->moment << " (" << v.target->target << "): " << v.value;
    err << "\n";
    return 1;
}

// The runs of a simulation or a sweep, printed, written and (with --check) judged.
int Simulate(const Options& o, const std::vector<Sweep>& sweeps, std::ostream& out, std::ostream& err) {
    const bool sweeping = !sweeps.empty();
    const Variant base = o.config.empty() ? ShippedVariant() : LoadVariant(o.config);
    // Must outlive RunAll below, as the jobs refer to its elements.
    const std::vector<Variant> variants = sweeping ? MakeVariants(base, sweeps) : std::vector<Variant>{base};
    std::vector<TargetTable> tables;
    // Without --check the tables stay empty, so PlanRuns adds no extra runs.
    if (o.check) tables = LoadTargets(o.targets);
    const Plan plan = PlanRuns(o.settings, variants, tables, sweeping);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    // Never more than there are jobs: 3 variants on 8 cores give 3, and with --jobs 2 they give 2.
    // A single job gives 1, which RunAll plays in this process without a child.
    const int parallel = std::min<int>(int(plan.jobs.size()), o.jobs > 0 ? o.jobs : cores);
    const std::vector<Run> runs = RunAll(plan.jobs, parallel);

    std::vector<std::string> labels;
    for (const Variant& v : variants) labels.push_back(v.label);
    if (sweeping)
        PrintSweep(out, std::vector<Run>(runs.begin(), runs.begin() + std::ptrdiff_t(variants.size())), labels);
    else
        PrintRun(out, runs[0]);
    // Written before the targets are judged, so a missed target still leaves its files to look at.
    WriteOutputs(o, runs, labels, sweeping, out);
    return o.check ? CheckTargets(o, tables, plan, runs, labels, sweeping, out, err) : 0;
}

}  // namespace

// `args` must not hold the program's name, since everything in it is parsed as an option.
int SimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    CLI::App app{"Plays the real game headless with a simulated player and tells a designer what came of it:\n"
                 "every milestone, money, income and board fill each minute, the engagement figures, where\n"
                 "the time went, offline earnings and upgrades; sweeps of a field, plots, and --check against\n"
                 "content/pacing_targets.json.",
                 "voltmerge-sim"};
    DefineOptions(app, o);
    // CLI11 takes a vector of arguments from the back, so "--minutes 10" has to be passed as "10",
    // "--minutes".
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // Help and version requests also derive from ParseError, so they must be caught before it
        // or they would end with code 2.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << app.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "voltmerge-sim: " << e.what() << "\nRun with --help for the options.\n";
        return 2;
    }
    if (const std::string problem = OptionsProblem(o); !problem.empty()) {
        err << "voltmerge-sim: " << problem << "\n";
        return 2;
    }
    ParsePlayer(o.player, o.settings.player);
    // The game's own log lines (analytics, level events) are not the designer's answer.
    engine::SetLogEcho(false);
    // Left alone when the option is absent, so the -1 stays and BuysUpgrades decides by the
    // player.
    if (!o.upgrades.empty()) o.settings.upgrades = o.upgrades == "on" ? 1 : 0;

    std::vector<Sweep> sweeps;
    // Parsed apart from the run, so that a malformed sweep counts as a usage error with code 2 and
    // not as a failed run with code 1.
    try {
        for (const std::string& s : o.sweeps) sweeps.push_back(ParseSweep(s));
    } catch (const std::invalid_argument& e) {
        err << "voltmerge-sim: " << e.what() << "\n";
        return 2;
    }
    try {
        // OptionsProblem has already refused a replay combined with sweeps, --plot, --csv or
        // --check, so nothing asked for is dropped here.
        if (!o.replay.empty()) return ReplayBoth(o.replay, o.config, o.json, out);
        return Simulate(o, sweeps, out, err);
    } catch (const std::exception& e) {
        err << "voltmerge-sim: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace sim
