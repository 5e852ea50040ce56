#pragma once
// A Run as JSON and back: what --json writes, and how a sweep's variant, played in a process
// of its own, hands its run to the parent.
#include <nlohmann/json.hpp>

#include "app/sim/run.h"

namespace sim {

nlohmann::json ToJson(const Run& run);
Run RunFromJson(const nlohmann::json& j);

}  // namespace sim
