// Recording: a session played in the real window by a real pointer (X events, not the
// driver) is written as a script, and that script replayed headless ends in the same state.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

#include "app/recorder.h"
#include "e2e/run_game.h"
#include "e2e/xvfb.h"

namespace {

using namespace std::chrono_literals;

// ---- What the window's events become --------------------------------------------------------

struct PollCase {
    const char* what;
    engine::PlatformEvents events;
    double seconds;
    std::vector<std::string> lines;
};

engine::PlatformEvents Events(bool held, engine::Vec2 at = {}) {
    engine::PlatformEvents e;
    e.pointerHeld = held;
    e.pointer = at;
    return e;
}

TEST(Recorder, TurnsEachPollIntoTheLinesThatPlayIt) {
    const float dt = 1.0f / 60.0f;
    engine::PlatformEvents tap = Events(false, {10, 20});
    tap.changes[0] = {{10, 20}, true};
    tap.changes[1] = {{10, 20}, false};
    tap.changeCount = 2;
    engine::PlatformEvents resized = Events(false);
    resized.width = 720;
    resized.height = 1280;
    engine::PlatformEvents away = Events(false);
    away.focusChange = -1;
    away.pauseChange = 1;
    engine::PlatformEvents space = Events(false);
    space.spaceHeld = true;
    // One recorder through a whole little session: each poll's lines in order.
    const std::vector<PollCase> cases = {
        {"a frame of nothing", Events(false), dt, {"frames 1"}},
        {"half a frame waits for the next", Events(false), dt / 2, {}},
        {"the other half comes due", Events(false), dt / 2, {"frames 1"}},
        {"a tap quicker than a frame is a press and a release", tap, dt, {"press 10 20", "release 10 20"}},
        {"the frame the tap took ahead is not played again", Events(false), dt, {}},
        {"a press", Events(true, {1.5f, 2.25f}), dt, {"press 1.5 2.25"}},
        {"a held pointer that moves", Events(true, {3, 4}), 2 * dt, {"move 3 4", "frames 1"}},
        {"a held pointer that stays", Events(true, {3, 4}), dt, {"frames 1"}},
        {"the release", Events(false, {3, 4}), dt, {"release 3 4"}},
        {"focus lost and paused", away, 2 * dt, {"focus off", "pause"}},
        {"the space key is a press of two frames", space, 2 * dt, {"key space"}},
        {"a held key is one press", space, dt, {"frames 1"}},
        {"a stall plays at most 15 frames and moves the clock by the rest", Events(false), 1.0, {"clock 0.75", "frames 15"}},
        {"a resize, then the frame", resized, dt, {"screen 720 1280", "frames 1"}},
    };
    app::Recorder recorder(dt, 540, 960);
    for (const PollCase& c : cases) {
        std::vector<std::string> got = recorder.Poll(c.events, c.seconds);
        // The clock move is the rest of the stall in seconds, to the float's precision.
        if (!got.empty() && got[0].rfind("clock ", 0) == 0) {
            EXPECT_NEAR(std::stod(got[0].substr(6)), 0.75, 1e-5) << c.what;
            got[0] = "clock 0.75";
        }
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

TEST(Recorder, TheTextJoinsIdleFramesAndKeepsEveryOtherLine) {
    app::RecordingText text("head\n");
    for (const char* line : {"frames 3", "frames 2", "press 1 2", "release 1 2", "frames 7", "frames 1", "dump"})
        text.Add(line);
    EXPECT_EQ(text.Text(), "head\nframes 5\npress 1 2\nrelease 1 2\nframes 8\ndump\n");
}

TEST(Recorder, TheHeadStartsAFreshRunFromTheStoreTheSessionOpened) {
    app::RecordingStart start;
    start.store = {{"Money1", engine::PrefValue::Int(-7)},
                   {"Multiplier", engine::PrefValue::Float(1.05f)},
                   {"Broken", engine::PrefValue::Float(std::numeric_limits<float>::quiet_NaN())}};
    start.config = "fnv1a64:0000000000000001";
    start.clock = 1799000906242;
    const std::string head = app::RecordingHead(start);
    for (const char* line : {"config fnv1a64:0000000000000001\n", "screen 540 960\n", "clock-set 1799000906.242\n",
                             "prefs-clear\n", "pref-int Money1 -7\n", "pref-float Multiplier 1.04999995\n",
                             "# left out: Broken", "prefs-save\nkill\n"})
        EXPECT_NE(head.find(line), std::string::npos) << line << " in\n" << head;
    // The store is restored before the launch that plays the session.
    EXPECT_LT(head.find("prefs-save"), head.find("kill"));
}

// ---- The real window --------------------------------------------------------------------------

bool Have(const char* program) { return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0; }

// xdotool against the window, on the test's own X server.
void Xdo(const std::string& display, const std::string& args) {
    const std::string cmd = "export DISPLAY=" + display + "; xdotool " + args + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

struct Point {
    int x, y;  // X's pixels: origin top left
};

// The game frames the window has played so far, read from its recording (written about once
// a second): a busy machine may play slower than real time, so the test waits for game time.
long long FramesPlayed(const std::string& recording) {
    long long frames = 0;
    std::istringstream lines(e2e::ReadFile(recording));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("frames ", 0) == 0) frames += std::atoll(line.c_str() + 7);
        else if (line.rfind("press ", 0) == 0 || line.rfind("move ", 0) == 0 || line.rfind("release ", 0) == 0) ++frames;
    }
    return frames;
}

// Waits until the window has played `frames` more game frames than `since` (two minutes at most).
long long WaitForFrames(const std::string& recording, long long since, long long frames) {
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    long long now = FramesPlayed(recording);
    while (now < since + frames && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        now = FramesPlayed(recording);
    }
    return now;
}

TEST(WindowRecording, ARealPointerSessionReplaysHeadlessToTheSameState) {
    if (!e2e::HaveXvfb() || !Have("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (apt-get install xvfb xdotool)";
    e2e::TempDir dir;
    // A store past the lessons, with money for two athletes; and where the pointer must go.
    e2e::RunResult seed = e2e::RunScript(dir,
                                         "pref-int Tutorial 1\nframes 2\nkey space\nclick \"DevMoney 1K\"\n"
                                         "key space\nframes 2\naim BuyButton\naim \"Seat 0-0\"\naim \"Seat 0-1\"\nquit\n");
    ASSERT_EQ(seed.status, 0) << seed.err;
    std::vector<nlohmann::json> aims = seed.Dumps();
    ASSERT_EQ(aims.size(), 3u) << seed.out;
    auto at = [&](size_t i) { return Point{int(aims[i]["x"].get<float>()), 960 - int(aims[i]["y"].get<float>())}; };
    const Point buy = at(0), seat0 = at(1), seat1 = at(2);

    e2e::Xvfb x;
    std::string why;
    ASSERT_TRUE(x.Start(why)) << why;
    const std::string rec = dir / "session.script", out = dir / "window.out", err = dir / "window.err";
    pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", x.display().c_str(), 1);
        freopen(out.c_str(), "w", stdout);
        freopen(err.c_str(), "w", stderr);
        execl(VOLTMERGE_BINARY, VOLTMERGE_BINARY, "--record", rec.c_str(), "--data-dir", (dir / "data").c_str(),
              "--window", "540x960", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The window is up and playing once its first second is in the file.
    long long played = WaitForFrames(rec, 0, 1);
    ASSERT_GT(played, 0) << e2e::ReadFile(err);
    const std::string window = "$(xdotool search --sync --name Voltmerge | head -1)";
    auto moveTo = [&](Point p) { Xdo(x.display(), "mousemove --window " + window + " " + std::to_string(p.x) + " " + std::to_string(p.y)); };

    for (int i = 0; i < 2; ++i) {
        moveTo(buy);
        Xdo(x.display(), "click 1");
        played = WaitForFrames(rec, played, 45);
    }
    played = WaitForFrames(rec, played, 150);  // the two walk to their seats
    // The drag waits for the game at both ends, so a busy machine, which may play only a few
    // frames a second, sees the press before the carry and the whole carry before the release.
    moveTo(seat0);
    Xdo(x.display(), "mousedown 1");
    played = WaitForFrames(rec, played, 2);
    for (int step = 1; step <= 8; ++step) {
        std::this_thread::sleep_for(60ms);
        moveTo({seat0.x + (seat1.x - seat0.x) * step / 8, seat0.y});
    }
    played = WaitForFrames(rec, played, 2);
    Xdo(x.display(), "mouseup 1");
    played = WaitForFrames(rec, played, 30);
    moveTo({270, 500});
    Xdo(x.display(), "click --repeat 3 --delay 120 1");
    WaitForFrames(rec, played, 60);
    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << e2e::ReadFile(err);

    e2e::RunResult windowRun{0, e2e::ReadFile(out), ""};
    ASSERT_FALSE(windowRun.Dumps().empty()) << e2e::ReadFile(err);
    const nlohmann::json before = windowRun.Dumps().back();
    // The real pointer did play: two bought, then merged into one athlete of level 2.
    EXPECT_EQ(before["board"]["lines"][0]["seats"][0], nullptr) << before["board"];
    EXPECT_EQ(before["board"]["lines"][0]["seats"][1], 2) << before["board"];

    e2e::TempDir other;
    e2e::RunResult replay = e2e::RunScriptFile(other, rec);
    ASSERT_EQ(replay.status, 0) << replay.err;
    ASSERT_FALSE(replay.Dumps().empty()) << replay.out;
    EXPECT_EQ(replay.Dumps().back(), before) << "recording:\n" << e2e::ReadFile(rec);
}

}  // namespace
