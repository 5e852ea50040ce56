#pragma once
// voltmerge-sim: the real game played headless by a simulated player, and what came of it.
#include <iosfwd>
#include <string>
#include <vector>

namespace sim {

// The whole program on `args` (without the program's name); returns the exit status:
// 0, 1 a configuration or a file that cannot be used or a missed target under --check,
// 2 bad options.
int SimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sim
