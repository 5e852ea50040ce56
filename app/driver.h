#pragma once
// The automation driver: runs the real game with fixed frame steps, one command a line.
//
//   wait S | frames N | press|move|release X Y | tap X Y | drag X1 Y1 X2 Y2 S
//   click NAME | press-object NAME | release-object NAME | drag-object FROM TO S
//   pause | resume | focus on|off | quit | kill | pref-int K V | pref-float K V
//   key space | clock S | dump | screenshot FILE
//   screen W H | clock-set T | prefs-clear | prefs-save | config FINGERPRINT | aim NAME
//
// `aim` prints where a press on NAME lands ({"aim": NAME, "x": X, "y": Y}), for tools that
// drive a real pointer. The five before it let a script start from a given place, which is how a recorded session
// (app/recorder.h) begins: the screen size, the wall clock, the store and the configuration
// it was played with. `screen` and the wall clock carry across a relaunch like the store.
//
// The wall clock the game sees starts at the real local time when the driver starts and
// then moves with the game time the driver steps (so runs repeat exactly), plus whatever
// `clock S` added (S seconds, negative back). Like the real clock it carries across `quit`
// and `kill`: a relaunch sees the time that has passed.
//
// `quit` and `kill` end the run like the platform would (quit hooks and a save for `quit`,
// nothing for `kill`) and the next launch is a fresh process on the same store: RunFile
// returns kRelaunch, and the caller, once the driver and the platform are gone, starts the
// program again with RelaunchArgs() (the script goes on after the line that relaunched).
// Whatever the game keeps in the process starts from scratch, as on a phone.
//
// Coordinates are screen pixels with the origin at the bottom left. Names with spaces may
// be quoted ("Seat 0-1"); unquoted, drag-object finds the split that names two objects.
// A bad line stops the run with "line N: ..." on stderr and exit status 2. Frames are 1/60 s
// of game time, or `--step S` for simulations that trade the finest timing for speed.
#include <chrono>
#include <cstdint>
#include <functional>
#include "app/text_out.h"
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "engine/platform/platform.h"

namespace app {

class ScriptLine;

// Resolves a stable name the scene does not carry as an object name (for example the
// athlete on a seat). Returns null when it does not know the name.
using NameResolver = std::function<engine::SceneObject*(engine::Scene&, std::string_view)>;
void RegisterNameResolver(NameResolver resolver);
// An object by stable name: resolvers first, then objects by name, shown ones before hidden.
engine::SceneObject* FindByStableName(engine::Scene& scene, std::string_view name);

class Driver {
public:
    Driver(const Options& options, engine::Platform& platform, TextOut& out, TextOut& err);
    ~Driver();
    // Runs a whole script, or from after options.resumeAfterLine in a relaunched run.
    // Returns the process exit status (0, 1 missing file, 2 bad line) or kRelaunch.
    // The path "-" reads standard input a line at a time, running each line as it comes,
    // so a program at the other end of a pipe can play step by step on what `dump` says.
    int RunFile(const std::string& path);
    int RunText(std::string_view script);
    static constexpr int kRelaunch = -1;
    // After kRelaunch: the arguments of the fresh process that goes on with the script.
    std::vector<std::string> RelaunchArgs() const;

    Session& session() { return *session_; }

    // ---- Replaying a script against other numbers (voltmerge-sim --replay) -------------------
    // Asked before each line; a line it turns down is skipped, not played.
    std::function<bool(const ScriptLine&)> linePlays;
    // Called after every frame.
    std::function<void(engine::Scene&)> afterFrame;
    // A line that cannot be played here (an object that is not there) is skipped instead
    // of ending the run.
    bool skipUnplayable = false;
    // Lines skipped either way.
    int skippedLines() const { return skipped_; }

    // One script line, run now (throws std::invalid_argument or std::runtime_error for a
    // bad one). The recording window feeds its player's input through here, line by line,
    // so that what it plays and what a replay plays are the same lines.
    void Perform(std::string_view line) { Execute(line); }
    // Live: the window loop polls and draws itself; the driver's frames only step the game.
    void SetLive(bool live) { live_ = live; }
    // The wall clock the game sees now, in WallClock's milliseconds.
    int64_t ClockNow() const { return Clock(); }
    float frameDelta() const { return frameDelta_; }

private:
    // One row of the command table (driver_commands.cpp): the command's name, how many
    // arguments it takes (-1: it checks its own), and what it does.
    struct Command {
        std::string_view name;
        int args;
        void (*run)(Driver&, const ScriptLine&);
    };
    static const std::vector<Command>& Commands();

    int RunInput();
    // Runs one line; the run's status when it ends the run (a bad line, a relaunch).
    std::optional<int> RunLine(std::string_view line);
    void Execute(std::string_view line);
    void Frame();
    void Frames(int n);
    // Argument i of `line` in seconds, as the whole frames that make at least that much
    // game time; refused when that is more frames than a run can count.
    int FramesFor(const ScriptLine& line, size_t i) const;
    void Pointer(engine::Vec2 p, bool held);
    void Tap(engine::Vec2 p);
    engine::Vec2 AimAt(std::string_view name);
    void DragPath(engine::Vec2 from, engine::Vec2 to, int frames);
    void DragObject(const ScriptLine& line);
    // Sets a pause or focus change for one frame.
    void AppEvent(int& change, int value);
    void Relaunch(bool save);
    void Dump();
    void Screenshot(const std::string& path);

    Options options_;
    engine::Platform& platform_;
    TextOut& out_;
    TextOut& err_;
    std::shared_ptr<engine::PrefBackend> backend_;
    std::unique_ptr<Session> session_;
    engine::PlatformEvents events_;
    float frameDelta_;  // --step, 1/60 s unless asked
    // The wall clock in milliseconds (WallClock): local time at start + game time stepped +
    // `clock` moves, saturating. One move goes at most kClockReach either way, which leaves
    // room to move on exactly from there (a clock sent to the far future still measures the
    // next ten minutes as ten minutes).
    static constexpr int64_t kClockReach = int64_t(1) << 61;
    int64_t Clock() const;
    void MoveClock(double seconds);
    int64_t clockStart_ = 0;
    double clockStepped_ = 0;  // seconds
    int64_t clockMoved_ = 0;
    std::chrono::steady_clock::time_point nextPresent_{};
    int lineNo_ = 0;      // the script line running now
    bool relaunch_ = false;  // `quit` or `kill` ended this process's run
    int skipped_ = 0;
    bool live_ = false;      // SetLive
};

}  // namespace app
