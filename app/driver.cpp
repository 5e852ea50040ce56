#include "app/driver.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/dump.h"
#include "app/wiring.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace app {
namespace {

std::vector<NameResolver>& Resolvers() {
    static std::vector<NameResolver> r;
    return r;
}

// Splits a line into words; "double quoted" words may hold spaces.
std::vector<std::string> Tokenize(std::string_view line, bool& quoted) {
    std::vector<std::string> out;
    quoted = false;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            quoted = true;
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unclosed quote");
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            out.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

double Number(const std::string& s, const char* what) {
    // strtod, not from_chars: the browser's C++ library has no floating-point from_chars.
    char* end = nullptr;
    double v = s.empty() || std::isspace(static_cast<unsigned char>(s[0])) ? 0 : std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
        throw std::invalid_argument(std::string(what) + " must be a number, not \"" + s + "\"");
    return v;
}

int32_t Int32(const std::string& s) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < INT32_MIN || v > INT32_MAX)
        throw std::invalid_argument("value must be a 32-bit integer, not \"" + s + "\"");
    return int32_t(v);
}

std::string Join(const std::vector<std::string>& w, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        if (i > from) s += ' ';
        s += w[i];
    }
    return s;
}

}  // namespace

void RegisterNameResolver(NameResolver resolver) { Resolvers().push_back(std::move(resolver)); }

engine::SceneObject* FindByStableName(engine::Scene& scene, std::string_view name) {
    for (auto& r : Resolvers())
        if (engine::SceneObject* o = r(scene, name)) return o;
    return scene.FindObject(name);
}

Driver::Driver(const Options& options, engine::Platform& platform, std::ostream& out, std::ostream& err)
    : options_(options), platform_(platform), out_(out), err_(err) {
    backend_ = MakePrefBackend(options_);
    session_ = std::make_unique<Session>(backend_, options_);
}

Driver::~Driver() = default;

int Driver::RunFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) {
        err_ << "cannot open script \"" << path << "\"\n";
        return 1;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return RunText(ss.str());
}

int Driver::RunText(std::string_view script) {
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= script.size()) {
        size_t end = script.find('\n', pos);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        try {
            Execute(line);
        } catch (const Failure& f) {
            err_ << "line " << lineNo << ": " << f.message << "\n";
            return 2;
        } catch (const std::exception& e) {
            err_ << "line " << lineNo << ": " << e.what() << "\n";
            return 2;
        }
        if (end == script.size()) break;
    }
    return 0;
}

void Driver::Frame() {
    events_.width = engine::Screen::width;
    events_.height = engine::Screen::height;
    if (platform_.HasWindow()) {
        // The window reports its own size; the script's pointer still drives the game.
        engine::PlatformEvents real = events_;
        platform_.Poll(real);
        events_.width = real.width;
        events_.height = real.height;
    }
    session_->ApplyEvents(events_);
    session_->Step(frameDelta_);
    // Game time runs far faster than real time here; drawing every step would make a
    // scripted minute take minutes under software GL. A window shows the run at about
    // 30 pictures a second, and `screenshot` always draws the current frame first.
    if (platform_.HasWindow()) {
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

void Driver::WaitSeconds(double s) {
    // Whole frames: at least the asked time passes.
    int n = int(std::ceil(s / frameDelta_ - 1e-6));
    Frames(std::max(n, 0));
}

void Driver::Pointer(engine::Vec2 p, bool held) {
    events_.pointer = p;
    events_.pointerHeld = held;
    events_.pointerIsTouch = true;
    Frame();
}

engine::Vec2 Driver::AimAt(std::string_view name) {
    engine::SceneObject* o = FindByStableName(session_->scene(), name);
    if (!o) throw Failure{"no active object named \"" + std::string(name) + "\""};
    engine::Vec2 p;
    if (!ScreenPointOf(*o, p)) throw Failure{"\"" + std::string(name) + "\" is not on screen"};
    return p;
}

void Driver::DragPath(engine::Vec2 from, engine::Vec2 to, double seconds) {
    Pointer(from, true);
    int n = std::max(1, int(std::ceil(seconds / frameDelta_)));
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n);
        Pointer(from + (to - from) * t, true);
    }
    Pointer(to, false);
}

void Driver::Relaunch(bool save) {
    if (save) session_->Quit();
    session_.reset();
    events_ = engine::PlatformEvents{};
    session_ = std::make_unique<Session>(backend_, options_);
    Frame();  // a launch ends with the game's first frame on screen
}

void Driver::Dump() {
    nlohmann::json j = nlohmann::json::object();
    engine::Scene& scene = session_->scene();
    j["frame"] = scene.time().frameCount;
    j["time"] = scene.time().time;
    j["prefs"] = PrefsJson(session_->prefs());
    WriteDumpSections(scene, j);
    j["log"] = session_->TakeLog();
    out_ << j.dump() << std::endl;
}

void Driver::Execute(std::string_view raw) {
    bool quoted = false;
    std::vector<std::string> w = Tokenize(raw, quoted);
    if (w.empty() || w[0][0] == '#') return;
    const std::string& cmd = w[0];
    auto need = [&](size_t n) {
        if (w.size() != n + 1)
            throw Failure{cmd + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", got " +
                          std::to_string(w.size() - 1)};
    };
    auto rest = [&]() {
        if (w.size() < 2) throw Failure{cmd + " needs an object name"};
        return Join(w, 1, w.size());
    };
    auto xy = [&](size_t i) {
        return engine::Vec2{float(Number(w[i], "X")), float(Number(w[i + 1], "Y"))};
    };

    if (cmd == "wait") {
        need(1);
        double s = Number(w[1], "seconds");
        if (s < 0) throw Failure{"wait takes seconds >= 0"};
        WaitSeconds(s);
    } else if (cmd == "frames") {
        need(1);
        double n = Number(w[1], "frame count");
        if (n < 0 || n != std::floor(n)) throw Failure{"frames takes a whole number >= 0"};
        Frames(int(n));
    } else if (cmd == "press" || cmd == "move" || cmd == "release") {
        need(2);
        Pointer(xy(1), cmd != "release");
    } else if (cmd == "tap") {
        need(2);
        Pointer(xy(1), true);
        Pointer(xy(1), false);
    } else if (cmd == "drag") {
        need(5);
        double s = Number(w[5], "seconds");
        if (s < 0) throw Failure{"drag takes seconds >= 0"};
        DragPath(xy(1), xy(3), s);
    } else if (cmd == "click") {
        engine::Vec2 p = AimAt(rest());
        Pointer(p, true);
        Pointer(p, false);
    } else if (cmd == "press-object") {
        Pointer(AimAt(rest()), true);
    } else if (cmd == "release-object") {
        Pointer(AimAt(rest()), false);
    } else if (cmd == "drag-object") {
        if (w.size() < 4) throw Failure{"drag-object takes FROM TO SECONDS"};
        double s = Number(w.back(), "seconds");
        if (s < 0) throw Failure{"drag-object takes seconds >= 0"};
        std::string from, to;
        if (quoted || w.size() == 4) {
            need(3);
            from = w[1];
            to = w[2];
        } else {
            // Unquoted names with spaces: take the split where both halves name objects.
            for (size_t split = 2; split < w.size() - 1; ++split) {
                std::string a = Join(w, 1, split), b = Join(w, split, w.size() - 1);
                if (FindByStableName(session_->scene(), a) && FindByStableName(session_->scene(), b)) {
                    from = a;
                    to = b;
                    break;
                }
            }
            if (from.empty()) throw Failure{"drag-object: cannot tell the two object names apart; quote them"};
        }
        engine::Vec2 a = AimAt(from);
        engine::Vec2 b = AimAt(to);
        DragPath(a, b, s);
    } else if (cmd == "pause" || cmd == "resume") {
        need(0);
        events_.pauseChange = cmd == "pause" ? 1 : -1;
        Frame();
        events_.pauseChange = 0;
    } else if (cmd == "focus") {
        need(1);
        if (w[1] != "on" && w[1] != "off") throw Failure{"focus takes on or off"};
        events_.focusChange = w[1] == "on" ? 1 : -1;
        Frame();
        events_.focusChange = 0;
    } else if (cmd == "quit") {
        need(0);
        Relaunch(true);
    } else if (cmd == "kill") {
        need(0);
        Relaunch(false);
    } else if (cmd == "pref-int") {
        need(2);
        session_->prefs().SetInt(w[1], Int32(w[2]));
    } else if (cmd == "pref-float") {
        need(2);
        session_->prefs().SetFloat(w[1], float(Number(w[2], "value")));
    } else if (cmd == "dump") {
        need(0);
        Dump();
    } else if (cmd == "screenshot") {
        need(1);
        std::string error;
        if (platform_.HasWindow()) platform_.Present(session_->scene());
        if (!platform_.Screenshot(w[1], error)) throw Failure{"screenshot: " + error};
    } else {
        throw Failure{"unknown command \"" + cmd + "\""};
    }
}

}  // namespace app
