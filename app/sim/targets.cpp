/*
 * Reads tables of pacing targets from JSON and judges a run against them. ParseTargets refuses
 * unknown measures and targets without a bound, so that Judge can rely on both. Judge then has
 * Measure fetch each figure from the run, compares it with the target's bounds and words the
 * result through Shown. RunSettings gives the settings a table's run should be played with, so it
 * comes between parsing and judging.
 */
#include "app/sim/targets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace sim {
namespace {

using nlohmann::json;

// The measures a target may name, and what each reads from a run (nullopt: it never came).
std::optional<double> Measure(const Target& t, const Run& run, std::string& shown) {
    // A negative time in a Run means the moment never came; it becomes nullopt here, which Judge
    // reports as a target not met.
    auto time = [](double v) { return v < 0 ? std::optional<double>() : std::optional<double>(v); };
    const std::string& m = t.measure;
    if (m == "startBalance") return double(run.startBalance);
    if (m == "firstPrice") return double(run.firstPrice);
    if (m == "firstPurchase") return time(run.firstPurchase);
    // Both purchases must have happened: with one of them at its negative "never" value the
    // difference would be a meaningless number.
    if (m == "secondPurchaseGap")
        return run.secondPurchase < 0 || run.firstPurchase < 0 ? std::nullopt
                                                               : time(run.secondPurchase - run.firstPurchase);
    if (m == "firstMergePossible") return time(run.firstMergePossible);
    if (m == "firstFullCar") return time(run.firstFullCar);
    if (m == "firstNewCarLevel") return time(run.firstNewCarLevel);
    if (m == "firstLocationChange") return time(run.firstLocationChange);
    // The engagement figures hold in every five minutes, so the worst of them is measured.
    if (m == "idleShare") return Worst(run).idleShare;
    if (m == "longestWait") return Worst(run).longestWait;
    if (m == "boardFill") return Worst(run).boardFill;
    if (m == "mergesPerMinute") return Worst(run).mergesPerMinute;
    if (m == "carLevelSlowdown") {
        // The worst step from one car level's median gap to the next: the one furthest out
        // of the window (or the nearest its edge when all are in).
        std::optional<double> worst;
        double worstScore = -1e300;
        // Compares each level with the one before it, so `levels` entries give levels - 1 ratios.
        // With a max of 2 and median gaps of 10, 15 and 45 seconds the ratios are 1.5 and 3,
        // scoring -0.5 and 1, and the text becomes "x3.00 (level 2 on 1)".
        for (int level = 1; level < t.levels; ++level) {
            const double before = size_t(level - 1) < run.medianCarGap.size() ? run.medianCarGap[size_t(level - 1)] : -1;
            const double now = size_t(level) < run.medianCarGap.size() ? run.medianCarGap[size_t(level)] : -1;
            // One absent gap ends the whole measure as "never", even when earlier steps had a
            // ratio: a run that did not reach all the levels cannot meet the target. A zero gap
            // before is refused too, since it is the divisor.
            if (before <= 0 || now < 0) return std::nullopt;
            const double ratio = now / before;
            // The score is how far the ratio lies outside the window, negative while inside. A
            // bound that is not set scores -1e300 and so never decides; on a tie the earlier level
            // is kept.
            const double score = std::max(t.min ? *t.min - ratio : -1e300, t.max ? ratio - *t.max : -1e300);
            if (score > worstScore) {
                worstScore = score;
                worst = ratio;
                char buf[64];
                std::snprintf(buf, sizeof buf, "x%.2f (level %d on %d)", ratio, level, level - 1);
                shown = buf;
            }
        }
        return worst;
    }
    // ParseTargets lets through just the names in kMeasures, so a parsed target gets here only if
    // a name was added to that list without a branch above.
    throw std::logic_error("unknown measure " + m);
}

// Must stay in step with the branches of Measure: a name missing here is refused when the targets
// are parsed, even if Measure could read it.
constexpr const char* kMeasures[] = {"startBalance",      "firstPrice",       "firstPurchase",  "secondPurchaseGap",
                                     "firstMergePossible", "firstFullCar",     "firstNewCarLevel", "firstLocationChange",
                                     "idleShare",          "longestWait",      "boardFill",       "mergesPerMinute",
                                     "carLevelSlowdown"};

// Words a figure in the unit of its measure; shares are stored as fractions and shown as
// percentages. Any measure not named here is taken as seconds, and from two minutes on as minutes
// and seconds: 125.5 becomes "2:05.5".
std::string Shown(const Target& t, double v) {
    char buf[48];
    const std::string& m = t.measure;
    if (m == "idleShare" || m == "boardFill")
        std::snprintf(buf, sizeof buf, "%.0f %%", 100 * v);
    else if (m == "mergesPerMinute")
        std::snprintf(buf, sizeof buf, "%.2f a minute", v);
    else if (m == "startBalance" || m == "firstPrice")
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else if (v < 120)
        std::snprintf(buf, sizeof buf, "%.1f s", v);
    else
        std::snprintf(buf, sizeof buf, "%d:%04.1f", int(v) / 60, v - 60.0 * double(int(v) / 60));
    return buf;
}

}  // namespace

// Only the player, the upgrades and the taps come from the table; the length, step and seed stay
// those of `base`, so all tables are measured under the same conditions.
Settings TargetTable::RunSettings(const Settings& base) const {
    Settings s = base;
    s.player = player;
    s.upgrades = upgrades ? 1 : 0;
    s.tapsPerSecond = taps;
    return s;
}

std::vector<TargetTable> ParseTargets(std::string_view text, const std::string& fileName) {
    // Builds the exception without throwing it, so each call site needs its own throw. Being a
    // std::runtime_error, it passes untouched through the json::exception handler below and keeps
    // its more exact field name.
    auto fail = [&](const std::string& field, const std::string& problem) -> std::runtime_error {
        return std::runtime_error(fileName + ": field \"" + field + "\": " + problem);
    };
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw std::runtime_error(fileName + ": not valid JSON: " + e.what());
    }
    if (!root.is_object() || !root.contains("tables") || !root["tables"].is_array())
        throw fail("tables", "expected an array of target tables");
    std::vector<TargetTable> tables;
    for (size_t i = 0; i < root["tables"].size(); ++i) {
        const json& t = root["tables"][i];
        const std::string at = "tables[" + std::to_string(i) + "]";
        TargetTable table;
        try {
            // at() throws on a missing key and get() on a wrong type; the handler below turns both
            // into an error naming this table. The fields read with value() are optional.
            table.name = t.at("name").get<std::string>();
            table.title = t.value("title", table.name);
            if (!ParsePlayer(t.at("player").get<std::string>(), table.player))
                throw fail(at + ".player", "expected greedy, session or idle");
            table.upgrades = t.value("upgrades", false);
            table.taps = t.value("taps", 0.0);
            const json& list = t.at("targets");
            for (size_t k = 0; k < list.size(); ++k) {
                const json& g = list[k];
                const std::string field = at + ".targets[" + std::to_string(k) + "]";
                Target target;
                target.moment = g.at("moment").get<std::string>();
                target.target = g.value("target", "");
                target.measure = g.at("measure").get<std::string>();
                if (std::find(std::begin(kMeasures), std::end(kMeasures), target.measure) == std::end(kMeasures))
                    throw fail(field + ".measure", "unknown measure \"" + target.measure + "\"");
                if (g.contains("min")) target.min = g["min"].get<double>();
                if (g.contains("max")) target.max = g["max"].get<double>();
                // Without a bound Judge would count any measured value as met.
                if (!target.min && !target.max) throw fail(field, "needs a min, a max or both");
                target.levels = g.value("levels", 0);
                // The slowdown compares neighbouring levels, so fewer than two would leave Measure
                // nothing to compare.
                if (target.measure == "carLevelSlowdown" && target.levels < 2)
                    throw fail(field + ".levels", "needs the number of car levels it spans (2 or more)");
                table.targets.push_back(std::move(target));
            }
        } catch (const json::exception& e) {
            throw fail(at, e.what());
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

std::vector<TargetTable> LoadTargets(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseTargets(ss.str(), path);
}

// The verdicts point into `table` and its targets, so the table must outlive them and its target
// list must not change while they are in use.
std::vector<Verdict> Judge(const TargetTable& table, const Run& run) {
    std::vector<Verdict> out;
    for (const Target& t : table.targets) {
        std::string shown;
        const std::optional<double> v = Measure(t, run, shown);
        if (!v) {
            // The made-up measure "time" matches no special case in Shown, so the end of the run
            // is written as a duration: 1800 seconds gives "never (in 30:00.0)".
            out.push_back({&table, &t, "never (in " + Shown(Target{"", "", "time"}, run.end) + ")", false});
            continue;
        }
        // Both bounds are inclusive, and the small tolerance keeps a value that rounding has
        // pushed just past its bound from failing.
        const bool met = (!t.min || *v >= *t.min - 1e-9) && (!t.max || *v <= *t.max + 1e-9);
        out.push_back({&table, &t, shown.empty() ? Shown(t, *v) : shown, met});
    }
    return out;
}

}  // namespace sim
