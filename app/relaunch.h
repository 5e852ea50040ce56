#pragma once
// Starts this program afresh in the same process slot (the same process id, standard
// streams and exit status for whoever waits on it), with `args` after the program name.
// Returns only on failure, with `error` set.
#include <string>
#include <vector>

namespace app {

bool RelaunchProcess(const std::vector<std::string>& args, std::string& error);

}  // namespace app
