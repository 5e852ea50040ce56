#include "app/relaunch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace app {

bool RelaunchProcess(const std::vector<std::string>& args, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)args;
    error = "a page cannot start itself afresh";
    return false;
#else
    std::vector<std::string> words = {"voltmerge"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // What this run printed must come out before the next run's output.
    std::fflush(nullptr);
    execv("/proc/self/exe", argv.data());
    error = std::strerror(errno);
    return false;
#endif
}

}  // namespace app
