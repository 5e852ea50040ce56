/*
 * Turns window events and elapsed time into driver script lines, and gathers such lines into the
 * text of a recording. The head is built once from the starting state; after that each poll yields
 * lines that the caller both plays and adds to the text. Recorder keeps a balance of frames owed
 * to real time, and every line it emits is charged against that balance. RecordingText holds back
 * idle frames until another line or a read forces them out, so neighbouring runs become one line.
 */
#include "app/recorder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

// Enough digits that the driver reads back the very same float or double.
std::string Num(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.9g", double(v));
    return s;
}
std::string Num(double v) {
    char s[40];
    std::snprintf(s, sizeof s, "%.17g", v);
    return s;
}

}  // namespace

std::string StoreLines(const engine::PrefMap& store) {
    std::string out;
    for (const auto& [key, value] : store) {
        // A key a script cannot spell as one word stays out; the game's keys never need it.
        const bool plain = !key.empty() && key.find_first_of(" \t\"\r\n") == std::string::npos && key[0] != '#';
        if (!plain) {
            out += "# left out: a key with spaces or quotes\n";
        } else if (value.IsInt()) {
            out += "pref-int " + key + " " + std::to_string(value.AsInt()) + "\n";
        } else if (std::isfinite(value.AsFloat())) {
            out += "pref-float " + key + " " + Num(value.AsFloat()) + "\n";
        } else {
            out += "# left out: " + key + " holds a float that is not a number\n";
        }
    }
    return out;
}

std::string RecordingHead(const RecordingStart& s) {
    std::string out =
        "# Voltmerge recording. Replay: voltmerge --headless --script THIS_FILE --data-dir AN_EMPTY_DIR\n"
        "# Where the session started: the configuration, the screen, the wall clock and the store.\n";
    out += "config " + s.config + "\n";
    out += "screen " + std::to_string(s.width) + " " + std::to_string(s.height) + "\n";
    // Whole milliseconds, written as seconds with three decimals: read back exactly.
    char clock[40];
    // Division truncates toward zero, so the sign is written separately: -500 ms splits into 0 and
    // -500 and still comes out as -0.500.
    std::snprintf(clock, sizeof clock, "%s%lld.%03lld", s.clock < 0 ? "-" : "", std::llabs(s.clock / 1000),
                  std::llabs(s.clock % 1000));
    out += std::string("clock-set ") + clock + "\n";
    out += "prefs-clear\n";
    out += StoreLines(s.store);
    out += "prefs-save\n";
    out += "kill\n";
    out += "# The session, frame by frame.\n";
    return out;
}

void Recorder::Add(std::string line, int frames) {
    lines_.push_back(std::move(line));
    // The balance may drop below zero when input needs more frames than have come due; later polls
    // then pay it back before idle frames appear.
    due_ -= frames;
}

void Recorder::Pointer(const char* verb, engine::Vec2 p) {
    Add(std::string(verb) + " " + Num(p.x) + " " + Num(p.y), 1);
    last_ = p;
}

const std::vector<std::string>& Recorder::Poll(const engine::PlatformEvents& e, double realSeconds) {
    lines_.clear();
    // A NaN, infinite or negative time is ignored, as it would spoil the balance for every later
    // poll.
    if (std::isfinite(realSeconds) && realSeconds > 0) due_ += realSeconds / frameDelta_;
    if (due_ > kMostFramesAPoll) {
        // With 100 frames due, 15 stay to be played and the other 85 become clock seconds, about
        // 1.42 at a step of 1/60.
        Add("clock " + Num((due_ - kMostFramesAPoll) * frameDelta_), 0);
        due_ = kMostFramesAPoll;
    }
    if (e.width != width_ || e.height != height_) {
        width_ = e.width;
        height_ = e.height;
        Add("screen " + std::to_string(width_) + " " + std::to_string(height_), 0);
    }
    if (e.focusChange != 0) Add(e.focusChange > 0 ? "focus on" : "focus off", 1);
    if (e.pauseChange != 0) Add(e.pauseChange > 0 ? "pause" : "resume", 1);
    // Presses and releases in the order they happened (a tap quicker than a frame is both),
    // each in a frame of its own, as the driver plays them.
    for (int i = 0; i < e.changeCount; ++i) {
        const engine::PointerChange& c = e.changes[size_t(i)];
        // Only a change of state makes a line, so a repeated press or release is dropped.
        if (c.held == held_) continue;
        held_ = c.held;
        Pointer(held_ ? "press" : "release", c.position);
    }
    // Catches a final state that the listed changes did not lead to. Otherwise movement counts
    // only while the pointer is held.
    if (e.pointerHeld != held_) {
        held_ = e.pointerHeld;
        Pointer(held_ ? "press" : "release", e.pointer);
    } else if (held_ && (e.pointer.x != last_.x || e.pointer.y != last_.y)) {
        Pointer("move", e.pointer);
    }
    if (e.spaceHeld && !space_) Add("key space", 2);
    space_ = e.spaceHeld;
    if (due_ >= 1) {
        // Only whole frames are played; with 2.4 due, two go out and 0.4 waits for the next poll.
        const double n = std::floor(due_);
        Add("frames " + std::to_string(static_cast<long long>(n)), int(n));
    }
    return lines_;
}

const std::vector<std::string>& Recorder::Ending() {
    static const std::vector<std::string> lines = {"dump", "quit"};
    return lines;
}

void RecordingText::FlushIdle() {
    if (idle_ == 0) return;
    text_ += "frames " + std::to_string(idle_) + "\n";
    idle_ = 0;
}

void RecordingText::Add(std::string_view line) {
    constexpr std::string_view kFrames = "frames ";
    if (line.substr(0, kFrames.size()) == kFrames) {
        // Successive counts add up: 1 and then 2 are later written as a single 3.
        idle_ += std::atoll(std::string(line.substr(kFrames.size())).c_str());
        return;
    }
    FlushIdle();
    text_.append(line);
    text_ += '\n';
}

const std::string& RecordingText::Text() {
    FlushIdle();
    return text_;
}

// Pending idle frames are not included unless Text() ran first. The view points into the text, so
// use it before adding more.
std::string_view RecordingText::TakeNew() {
    std::string_view fresh = std::string_view(text_).substr(written_);
    written_ = text_.size();
    return fresh;
}

}  // namespace app
