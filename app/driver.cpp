#include "app/driver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include "app/dump.h"
#include "app/script_line.h"
#include "app/wiring.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/wall_clock.h"

namespace app {
namespace {

std::vector<NameResolver>& Resolvers() {
    static std::vector<NameResolver> r;
    return r;
}

}  // namespace

void RegisterNameResolver(NameResolver resolver) { Resolvers().push_back(std::move(resolver)); }

engine::SceneObject* FindByStableName(engine::Scene& scene, std::string_view name) {
    // Resolvers are asked in registration order, and the first one to return an object wins.
    for (auto& r : Resolvers())
        if (engine::SceneObject* o = r(scene, name)) return o;
    // A stable name holds for as long as its object exists, shown or hidden (a seat is hidden
    // while an athlete stands on it); a shown object of the name comes first.
    if (engine::SceneObject* o = scene.FindObject(name)) return o;
    return scene.FindObject(name, true);
}

Driver::Driver(const Options& options, engine::Platform& platform, TextOut& out, TextOut& err)
    : options_(options), platform_(platform), out_(out), err_(err), frameDelta_(options.step) {
    clockStart_ = options.resumeClock ? *options.resumeClock : engine::WallClock::SystemLocal();
    // Without a window the screen is the size asked for (a relaunch keeps the one it had).
    if (!platform.HasWindow()) {
        engine::Screen::Fit(options.windowWidth, options.windowHeight);
    }
    engine::WallClock::Local = [this] { return Clock(); };
    backend_ = MakePrefBackend(options_);
    NoteVibrations(true);
    session_ = std::make_unique<Session>(backend_, options_);
}

Driver::~Driver() {
    session_.reset();
    NoteVibrations(false);
    engine::WallClock::Local = nullptr;
}

int64_t Driver::Clock() const {
    return engine::WallClock::Add(engine::WallClock::Add(clockStart_, engine::WallClock::FromSeconds(clockStepped_)), clockMoved_);
}

void Driver::MoveClock(double seconds) {
    clockMoved_ = engine::WallClock::Add(clockMoved_, std::clamp(engine::WallClock::FromSeconds(seconds), -kClockReach, kClockReach));
}

int Driver::RunFile(const std::string& path) {
    if (path == "-") return RunInput();
    std::string script;
    if (!ReadFileBytes(path, script)) {
        err_ << "cannot open script \"" << path << "\"\n";
        return 1;
    }
    return RunText(script);
}

int Driver::RunText(std::string_view script) {
    // A relaunched run: the launch ends with the game's first frame on screen.
    if (options_.resumeAfterLine > 0) Frame();
    lineNo_ = 0;
    size_t pos = 0;
    while (pos <= script.size()) {
        size_t end = script.find('\n', pos);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo_;
        if (lineNo_ > options_.resumeAfterLine) {
            if (std::optional<int> status = RunLine(line)) return *status;
        }
        if (end == script.size()) break;
    }
    return 0;
}

int Driver::RunInput() {
#ifdef __EMSCRIPTEN__
    err_ << "a page has no standard input to read a script from\n";
    return 1;
#else
    // The lines a relaunched run had read are gone from the pipe: it counts on from them.
    if (options_.resumeAfterLine > 0) Frame();
    lineNo_ = options_.resumeAfterLine;
    std::string line;
    // Byte by byte from the descriptor, not through a buffer: a `quit` starts a fresh process
    // on the same pipe, which must find the next line still unread. A program on the other
    // end waits for each answer before it writes on, so this is never the slow part.
    for (;;) {
        char c;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') {
            if (n > 0 || !line.empty()) {
                ++lineNo_;
                if (std::optional<int> status = RunLine(line)) return *status;
            }
            if (n <= 0) return 0;
            line.clear();
            continue;
        }
        line += c;
    }
#endif
}

std::optional<int> Driver::RunLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    try {
        if (linePlays && !linePlays(ScriptLine(line))) {
            ++skipped_;
            return std::nullopt;
        }
        Execute(line);
    } catch (const std::exception& e) {
        if (skipUnplayable) {
            ++skipped_;
            return std::nullopt;
        }
        err_ << "line " << lineNo_ << ": " << e.what() << "\n";
        return 2;
    }
    if (relaunch_) return kRelaunch;
    return std::nullopt;
}

std::vector<std::string> Driver::RelaunchArgs() const {
    std::vector<std::string> next;
    for (size_t i = 0; i < options_.args.size(); ++i) {
        if (options_.args[i] == "--resume-after" || options_.args[i] == "--resume-clock" ||
            options_.args[i] == "--window") {
            ++i;
            continue;
        }
        next.push_back(options_.args[i]);
    }
    const std::string screen = std::to_string(engine::Screen::surfaceWidth) + "x" + std::to_string(engine::Screen::surfaceHeight);
    next.insert(next.end(),
                {"--resume-after", std::to_string(lineNo_), "--resume-clock", std::to_string(Clock()), "--window", screen});
    return next;
}

void Driver::Frame() {
    events_.width = engine::Screen::surfaceWidth;
    events_.height = engine::Screen::surfaceHeight;
    if (platform_.HasWindow() && !live_) {
        // The window reports its own size; the script's pointer still drives the game.
        engine::PlatformEvents real = events_;
        platform_.Poll(real);
        events_.width = real.width;
        events_.height = real.height;
    }
    session_->ApplyEvents(events_);
    session_->Step(frameDelta_);
    clockStepped_ += frameDelta_;
    if (afterFrame) afterFrame(session_->scene());
    // Game time runs far faster than real time here; drawing every step would make a
    // scripted minute take minutes under software GL. A window shows the run at about
    // 30 pictures a second, and `screenshot` always draws the current frame first.
    if (platform_.HasWindow() && !live_) {
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        if (start >= nextPresent_) {
            platform_.Present(session_->scene());
            auto end = Clock::now();
            // Drawing takes at most a third of the run, however slow the GL is.
            nextPresent_ = end + std::max<Clock::duration>(std::chrono::milliseconds(33), 2 * (end - start));
        }
    }
}

void Driver::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

int Driver::FramesFor(const ScriptLine& line, size_t i) const {
    // Rounds up, so 0.025 s at 1/60 s a frame is 1.5 and becomes 2 frames. The small tolerance
    // keeps a quotient like 6.0000001 at 6 rather than 7, and negative times become 0.
    double frames = std::max(0.0, std::ceil(line.Seconds(i) / frameDelta_ - 1e-6));
    // Checked before the cast, because converting a double beyond the range of int is undefined.
    if (frames > INT32_MAX)
        throw std::invalid_argument(line.command() + " takes at most " +
                                    std::to_string(int64_t(INT32_MAX * double(frameDelta_))) + " seconds");
    return int(frames);
}

void Driver::Pointer(engine::Vec2 p, bool held) {
    events_.pointer = p;
    events_.pointerHeld = held;
    events_.pointerIsTouch = true;
    Frame();
}

void Driver::Tap(engine::Vec2 p) {
    // Press and release need a frame each; set within one frame, the game would only see the final
    // state.
    Pointer(p, true);
    Pointer(p, false);
}

engine::Vec2 Driver::AimAt(std::string_view name) {
    engine::SceneObject* o = FindByStableName(session_->scene(), name);
    if (!o) throw std::invalid_argument("no object named \"" + std::string(name) + "\"");
    engine::Vec2 p;
    if (!ScreenPointOf(*o, p)) throw std::invalid_argument("\"" + std::string(name) + "\" is not on screen");
    return p;
}

void Driver::DragPath(engine::Vec2 from, engine::Vec2 to, int frames) {
    Pointer(from, true);
    // At least one move is made even for 0 seconds, so the pointer reaches the target while still
    // held. With 4 frames the drag steps 6: the press, moves at 1/4, 2/4, 3/4 and 1, and the
    // release.
    int n = std::max(1, frames);
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n);
        Pointer(from + (to - from) * t, true);
    }
    Pointer(to, false);
}

void Driver::Relaunch(bool save) {
    // The run ends here as the process would; the next one is a fresh process.
    if (save) session_->Quit();
    session_.reset();
    backend_.reset();
    relaunch_ = true;
}

void Driver::Dump() {
    JsonValue j = JsonValue::Object();
    engine::Scene& scene = session_->scene();
    j["frame"] = scene.time().frameCount;
    j["time"] = scene.time().time;
    j["prefs"] = PrefsJson(session_->prefs());
    WriteDumpSections(scene, j);
    j["log"] = session_->TakeLog();
    out_ << j.Dump() << '\n';
}

void Driver::DragObject(const ScriptLine& l) {
    if (l.args() < 3) throw std::invalid_argument("drag-object takes FROM TO SECONDS");
    // The last argument is the duration, however many words the names take up.
    int frames = FramesFor(l, l.args());
    std::string from, to;
    if (l.quoted() || l.args() == 3) {
        if (l.args() != 3) throw std::invalid_argument("drag-object takes 3 arguments, got " + std::to_string(l.args()));
        from = l[1];
        to = l[2];
    } else {
        // Unquoted names with spaces: take the split where both halves name objects.
        for (size_t split = 2; split < l.args(); ++split) {
            // For Seat 0-1 Seat 0-2 1, split 2 tries "Seat" with "0-1 Seat 0-2", and split 3 finds
            // "Seat 0-1" and "Seat 0-2". The first split that fits is taken.
            std::string a = l.Join(1, split), b = l.Join(split, l.args());
            if (FindByStableName(session_->scene(), a) && FindByStableName(session_->scene(), b)) {
                from = a;
                to = b;
                break;
            }
        }
        if (from.empty()) throw std::invalid_argument("drag-object: cannot tell the two object names apart; quote them");
    }
    // Both ends are looked up before the press: a missing target fails with nothing held, and the
    // path stays fixed even if the target moves during the drag.
    engine::Vec2 a = AimAt(from);
    engine::Vec2 b = AimAt(to);
    DragPath(a, b, frames);
}

// The reference must point into events_, since that is what Frame passes on; resetting it keeps
// later frames from repeating the change.
void Driver::AppEvent(int& change, int value) {
    change = value;
    Frame();
    change = 0;
}

void Driver::Screenshot(const std::string& path) {
    std::string error;
    if (platform_.HasWindow()) platform_.Present(session_->scene());
    if (!platform_.Screenshot(path, error)) throw std::runtime_error("screenshot: " + error);
}

void Driver::Execute(std::string_view raw) {
    ScriptLine line(raw);
    if (line.blank()) return;
    const std::string& name = line.command();
    for (const Command& c : Commands()) {
        if (c.name != name) continue;
        // A negative count skips this check, for commands whose names may span several words.
        if (c.args >= 0 && line.args() != size_t(c.args))
            throw std::invalid_argument(name + " takes " + std::to_string(c.args) + " argument" +
                                        (c.args == 1 ? "" : "s") + ", got " + std::to_string(line.args()));
        c.run(*this, line);
        return;
    }
    throw std::invalid_argument("unknown command \"" + name + "\"");
}

}  // namespace app
