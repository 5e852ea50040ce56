#pragma once
// Command-line options of the programs. Only the platform layer takes options; the
// game itself is configured by its content.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string script;      // --script FILE: run the automation driver
    std::string dataDir;     // --data-dir DIR: where the preference store lives
    std::string configFile;  // --config FILE: a designer's gamedata.json
    int windowWidth = 540, windowHeight = 960;  // --window WxH
    std::string screenshot;  // --screenshot FILE: write a PNG after --frames N and exit
    int frames = 0;
    float step = 1.0f / 60.0f;  // --step S: the driver's fixed frame step in seconds
    std::string scene;       // --scene NAME: a template to start instead of the game
    std::string record;      // --record FILE: write the session played in the window as a script
    bool help = false;     // --help: print Usage() and stop
    bool version = false;  // --version: print VersionLine() and stop
    // The driver's `quit` and `kill` start the next run in a fresh process, so nothing the
    // game keeps in the process outlives a relaunch. These carry the driver's own state to
    // it (not for people): the script goes on after line N, with the wall clock at T.
    int resumeAfterLine = 0;             // --resume-after N
    std::optional<int64_t> resumeClock;  // --resume-clock T (milliseconds, as WallClock counts)
    std::vector<std::string> args;      // the arguments as given, for that relaunch

    // Where the saved game, the shader cache and the analytics journal go: all three in
    // --data-dir when it is given, else the user's data, cache and state directories.
    std::string DataDir() const;
    std::string CacheDir() const;
    std::string StateDir() const;
};

// Parses argv; on a bad option returns nullopt and sets `error` (naming the option).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();        // the --help text
std::string VersionLine();  // "voltmerge 1.0.0 (commit …)\n"

}  // namespace app
