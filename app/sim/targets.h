#pragma once
// The pacing and engagement targets as data (content/pacing_targets.json): tables of
// targets, each measured on the run of one player, and the verdict of a run against them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/run.h"

namespace sim {

struct Target {
    std::string moment, target, measure;
    std::optional<double> min, max;
    int levels = 0;  // carLevelSlowdown: the car levels it spans
};

struct TargetTable {
    std::string name, title;
    Player player = Player::Greedy;
    bool upgrades = false;
    double taps = 0;
    std::vector<Target> targets;
    // The settings of the run this table is measured on: `base`, with this table's player.
    Settings RunSettings(const Settings& base) const;
};

struct Verdict {
    const TargetTable* table;
    const Target* target;
    std::string value;  // what the run gave, as the designer reads it
    bool met;
};

// Parses the targets; throws std::runtime_error naming the file and the field.
std::vector<TargetTable> ParseTargets(std::string_view json, const std::string& fileName);
std::vector<TargetTable> LoadTargets(const std::string& path);

// Every target of `table` against `run`.
std::vector<Verdict> Judge(const TargetTable& table, const Run& run);

}  // namespace sim
