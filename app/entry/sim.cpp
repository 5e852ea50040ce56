// voltmerge-sim: the real game played headless by a simulated player (app/sim).
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/sim_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return sim::SimMain(args, std::cout, std::cerr);
}
