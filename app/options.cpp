#include "app/options.h"

#include <cerrno>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/prefs/prefs.h"

namespace app {

std::string Options::DataDir() const { return dataDir.empty() ? engine::DefaultDataDir() : dataDir; }

namespace {
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// Seconds of one frame: above zero, and at most the longest frame the game's clock takes.
bool ParseStep(const std::string& s, float& out) {
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end || !std::isfinite(v) || !(v > 0) || v > 1.0f / 3.0f) return false;
    out = v;
    return true;
}
}  // namespace

const char* Usage() {
    return "usage: voltmerge [--window WxH] [--data-dir DIR] [--config FILE] [--scene NAME]\n"
           "                 [--screenshot FILE --frames N] [--record FILE]\n"
           "       voltmerge [--headless] --script FILE [--data-dir DIR] [--config FILE] [--step S]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--config") {
            if (!value(o.configFile)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--step") {
            if (!value(v)) return std::nullopt;
            if (!ParseStep(v, o.step)) {
                error = "--step takes seconds above 0 and at most 1/3, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--resume-after") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, o.resumeAfterLine) || o.resumeAfterLine < 1) {
                error = "--resume-after takes a line number, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--resume-clock") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            errno = 0;
            const long long t = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end || errno == ERANGE) {
                error = "--resume-clock takes whole milliseconds, not \"" + v + "\"";
                return std::nullopt;
            }
            o.resumeClock = int64_t(t);
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), o.windowWidth) ||
                !ParseInt(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 || o.windowHeight < 64 ||
                o.windowWidth > 8192 || o.windowHeight > 8192) {
                error = "--window takes WxH, each 64..8192, not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    o.args = args;
    if ((o.resumeAfterLine || o.resumeClock) && o.script.empty()) {
        error = "--resume-after and --resume-clock go with --script";
        return std::nullopt;
    }
    if (o.headless && o.script.empty()) {
        error = "--headless runs a script: add --script FILE";
        return std::nullopt;
    }
    if (!o.record.empty() && (o.headless || !o.script.empty() || !o.screenshot.empty())) {
        error = "--record records a session played in the window; it goes without --headless, --script and --screenshot";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs the window; drop --headless";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
