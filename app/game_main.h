#pragma once
#include "app/text_out.h"
#include <string>
#include <vector>

namespace app {

// The whole program: parses options, loads the configuration, then runs the window loop,
// the screenshot mode or the driver. Returns the exit status.
int GameMain(const std::vector<std::string>& args, TextOut& out, TextOut& err);

}  // namespace app
