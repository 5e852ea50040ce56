#pragma once
#include <string>

#include "app/options.h"

namespace app {

// Once per process, before any session: registers content, loads the configuration
// (the embedded one, or --config FILE) and checks it. False with one line in `error`.
bool Startup(const Options& options, std::string& error);

}  // namespace app
