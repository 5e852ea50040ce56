#pragma once
// Plays many runs at once, each in a process of its own: the game keeps process-wide state
// (its services, the published configuration), so runs side by side in one process would
// share it. A child plays its run and hands it back as JSON; the order of the results is
// the order of the jobs, whatever order they finished in.
#include <functional>
#include <string>
#include <vector>

#include "app/sim/run.h"
#include "app/sim/variants.h"

namespace sim {

struct Job {
    std::string name;              // for messages
    std::function<Run()> play;     // runs in the child
};
// A simulated play of a variant.
Job SimulateJob(const Settings& settings, const Variant& variant);

// At most `parallel` at a time (1: one after the other in this process; above 1, each in a
// child of its own, even a single run). Throws
// std::runtime_error with a child's message when a run failed.
std::vector<Run> RunAll(const std::vector<Job>& jobs, int parallel);

}  // namespace sim
