#pragma once
// Recording a play session as the driver script that replays it.
//
// A recording is an ordinary driver script in two parts. The head puts a fresh run where
// the player started: the configuration's fingerprint, the screen size, the wall clock,
// every key of the store as the session opened it, and a `kill`, after which the next
// launch opens that store (the recorded session also began with a fresh launch). The body
// is the session frame by frame: each frame whose input changed is one `press`, `move`,
// `release`, `key space`, `pause`, `resume` or `focus` line, the frames between them one
// `frames N`, a window resize a `screen W H`, real time the game could not keep up with a
// `clock S`; it ends with `dump` and `quit`. The window plays its player's input through
// the driver, line by line as it writes them, so a replay of the file plays exactly what
// the player played, at the driver's fixed frame step, with its seeded random numbers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"

namespace app {

// Where a recorded session starts.
struct RecordingStart {
    engine::PrefMap store;  // the saved game as the session opened it
    std::string config;     // ConfigFingerprint()
    int width = 540, height = 960;
    int64_t clock = 0;      // the wall clock the game saw at the first frame (WallClock's ms)
};
std::string RecordingHead(const RecordingStart& start);

// The store's keys as `pref-int` / `pref-float` lines (a float no script can spell, NaN or
// an infinity, as a comment line saying it was left out).
std::string StoreLines(const engine::PrefMap& store);

// Turns a window's events, poll by poll, into the driver lines that play them.
class Recorder {
public:
    Recorder(float frameDelta, int width, int height) : frameDelta_(frameDelta), width_(width), height_(height) {}

    // The lines for one poll of the window, `realSeconds` after the one before: the input
    // that changed, then as many idle frames as real time has come due. Each line is to be
    // played at once, in order.
    const std::vector<std::string>& Poll(const engine::PlatformEvents& events, double realSeconds);
    // The lines that end the session: the last state, then the platform's quit.
    static const std::vector<std::string>& Ending();

    // More real time than this in one poll is a stall (a busy machine, a sleeping laptop):
    // the game plays this much, and the wall clock moves on by the rest, as it would.
    static constexpr double kMostFramesAPoll = 15;

private:
    void Add(std::string line, int frames);
    void Pointer(const char* verb, engine::Vec2 p);

    float frameDelta_;
    int width_, height_;
    double due_ = 0;  // frames real time asks for that have not been played yet
    bool held_ = false;
    engine::Vec2 last_{};
    bool space_ = false;
    std::vector<std::string> lines_;
};

// The text of a recording: the head, then the body with runs of idle frames joined into
// one `frames N`.
class RecordingText {
public:
    explicit RecordingText(std::string head) : text_(std::move(head)) {}
    void Add(std::string_view line);
    // Everything so far, idle frames included.
    const std::string& Text();
    // What was added since the last call (for appending to a file).
    std::string_view TakeNew();

private:
    void FlushIdle();
    std::string text_;
    size_t written_ = 0;
    long long idle_ = 0;
};

}  // namespace app
