#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// The whole program: parses options, loads the configuration, then runs the window loop,
// the screenshot mode or the driver. Returns the exit status.
int GameMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
