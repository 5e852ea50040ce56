#pragma once
// What the simulator prints and writes: the run's table on the terminal, a sweep's rows,
// the verdicts of --check, CSV files for plotting, and the plot itself (gnuplot).
#include <iosfwd>
#include <string>
#include <vector>

#include "app/sim/run.h"
#include "app/sim/targets.h"

namespace sim {

// "12.5 s" under two minutes, "m:ss.s" from there, "never" for -1.
std::string Clock(double seconds);

void PrintRun(std::ostream& out, const Run& run);
// One row per run: its variant, the milestones and the engagement figures.
void PrintSweep(std::ostream& out, const std::vector<Run>& runs, const std::vector<std::string>& labels);
// A recording replayed with each configuration: the milestones side by side (the first is
// the one the others are compared with), then what could not be played.
void PrintReplay(std::ostream& out, const std::string& recording, const std::vector<Run>& runs);
// Each verdict a line; returns how many missed.
int PrintVerdicts(std::ostream& out, const std::vector<Verdict>& verdicts);

// DIR/minutes.csv, DIR/milestones.csv, DIR/upgrades.csv (the folder is made). Throws
// std::runtime_error naming the file that cannot be written.
void WriteCsv(const std::string& dir, const Run& run);
// A sweep: DIR/sweep.csv, one row per variant with every milestone's time.
void WriteSweepCsv(const std::string& dir, const std::vector<Run>& runs, const std::vector<std::string>& labels);
// Money, income and milestones over time above, board fill and waits below, drawn by
// gnuplot from the CSV in `csvDir`. PNG or SVG by the file's extension.
void WritePlot(const std::string& file, const std::string& csvDir, const Run& run);

}  // namespace sim
