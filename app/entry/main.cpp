// voltmerge: the game in a window, or the automation driver with --script.
#include <string>
#include <vector>

#include "app/game_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::GameMain(args, app::TextOut::Out(), app::TextOut::Err());
}
