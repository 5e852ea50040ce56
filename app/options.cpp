/*
 * Turns the command line into an Options value. CLI11 fills the fields that Describe binds,
 * ParseOptions then converts the values taken as text, and CheckTogether last refuses options that
 * conflict. A failure comes back as nullopt with the message in `error`, while help and version
 * return early and skip the later steps. Usage runs the same Describe on throwaway values, so the
 * help is made from the list the parser uses. The page has no parser and refuses any argument.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <sstream>
#ifndef __EMSCRIPTEN__
#include <CLI/CLI.hpp>
#endif

#include "engine/prefs/prefs.h"
#include "voltmerge_version.h"

namespace app {

// A data directory given by the user replaces all three default places, so saved data, cache and
// state then share one directory.
std::string Options::DataDir() const { return dataDir.empty() ? engine::DefaultUserDir(engine::UserDir::Data) : dataDir; }
std::string Options::CacheDir() const {
    return dataDir.empty() ? engine::DefaultUserDir(engine::UserDir::Cache) : dataDir;
}
std::string Options::StateDir() const {
    return dataDir.empty() ? engine::DefaultUserDir(engine::UserDir::State) : dataDir;
}

namespace {

#ifndef __EMSCRIPTEN__
// What only makes sense with another option, or not with it.
bool CheckTogether(const Options& o, std::string& error) {
    // Only the first conflict found is reported. An empty `error` is what counts as success, so it
    // must be empty on entry.
    if ((o.resumeAfterLine || o.resumeClock) && o.script.empty())
        error = "--resume-after and --resume-clock go with --script";
    else if (o.headless && o.script.empty())
        error = "--headless runs a script: add --script FILE";
    else if (!o.record.empty() && (o.headless || !o.script.empty() || !o.screenshot.empty()))
        error = "--record records a session played in the window; it goes without --headless, --script and --screenshot";
    else if (!o.screenshot.empty() && o.headless)
        error = "--screenshot needs the window; drop --headless";
    return error.empty();
}

// "WxH", each side 64..8192.
std::string CheckWindowSize(const std::string& v, int& w, int& h) {
    // Splits at the first x, and each half must be one number to its very end: 540x960 passes,
    // while "540x960px" stops before "px" and is refused. w and h may already be overwritten when
    // the check fails, so the caller must then drop them.
    const auto x = v.find('x');
    std::istringstream ws(v.substr(0, x)), hs(x == std::string::npos ? "" : v.substr(x + 1));
    if (x == std::string::npos || !(ws >> w) || !ws.eof() || !(hs >> h) || !hs.eof() || w < 64 || h < 64 ||
        w > 8192 || h > 8192)
        return "--window takes WxH, each 64..8192, not \"" + v + "\"";
    return "";
}

// Every option the programs take, bound to `o`. The relaunch arguments are hidden: the
// driver passes them to its own next process, they are not for people.
// Values read as text and turned into the options' own types after parsing.
struct Text {
    std::string window, resumeClock;
};

// CLI11 keeps references to the fields of `o` and `text` and writes to them during parse, so both
// must outlive the use of `cli`.
void Describe(CLI::App& cli, Options& o, Text& text) {
    cli.name("voltmerge");
    cli.description("Voltmerge: merge athletes, charge cars, fill your collection.\n"
                    "Plays in a window; with --script, the automation driver plays a script.");
    // For an option given twice the last value wins: --frames 5 --frames 9 draws 9. This must come
    // before the add_option calls, because each new option copies the defaults as they are then.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.set_version_flag("--version", std::string("voltmerge ") + kVoltmergeVersionLine);
    cli.add_option("--window", text.window, "the window's size in pixels, WxH (default 540x960)")->type_name("WxH");
    cli.add_option("--data-dir", o.dataDir,
                   "keep the saved game, the shader cache and the analytics journal in DIR\n"
                   "(default: the user's data, cache and state directories)")
        ->type_name("DIR");
    cli.add_option("--config", o.configFile, "play with a designer's copy of gamedata.json")->type_name("FILE");
    cli.add_option("--scene", o.scene, "start a template instead of the game")->type_name("NAME");
    cli.add_option("--record", o.record, "write the session played in the window as a script to FILE")
        ->type_name("FILE");
    cli.add_option("--screenshot", o.screenshot, "write a PNG after --frames frames and exit")->type_name("FILE");
    cli.add_option("--frames", o.frames, "frames to draw before --screenshot")
        ->type_name("N")
        ->check([](const std::string& v) -> std::string {
            // The check sees the raw text, and an empty result means it is accepted. Requiring the
            // end of the input refuses "12abc" and "1.5"; 0 is allowed.
            int n = 0;
            std::istringstream in(v);
            return in >> n && in.eof() && n >= 0 ? "" : "--frames takes a whole number, not \"" + v + "\"";
        });
    cli.add_flag("--headless", o.headless, "no window: run --script with the headless platform");
    cli.add_option("--script", o.script, "the automation driver: play the commands in FILE")->type_name("FILE");
    cli.add_option("--step", o.step, "the driver's frame in seconds (above 0, at most 1/3; default 1/60)")
        ->type_name("S")
        ->check([](const std::string& v) -> std::string {
            char* end = nullptr;
            const float s = std::strtof(v.c_str(), &end);
            // `end` must have reached the terminator, so "0.1s" is refused, as are 0, "nan" and
            // 0.5; 0.25 passes.
            if (v.empty() || *end || !std::isfinite(s) || !(s > 0) || s > 1.0f / 3.0f)
                return "--step takes seconds above 0 and at most 1/3, not \"" + v + "\"";
            return "";
        });
    // The empty group name is what keeps these two out of the help text.
    cli.add_option("--resume-after", o.resumeAfterLine)->group("")->check(CLI::PositiveNumber);
    cli.add_option("--resume-clock", text.resumeClock)->group("");
}

// CLI11's messages name the option. Our own checks say it themselves ("--step takes …"),
// so CLI11's "--step: " in front of them goes.
std::string Message(const CLI::Error& e) {
    const std::string m = e.what();
    const auto colon = m.find(": ");
    // For "--step: --step takes …" the colon is at 6, and the 7 characters from 8 on are "--step
    // ", the same name again, so the text from 8 is returned. A message that does not repeat the
    // name stays whole. The search for ": " ensures that colon + 2 is within the text.
    if (colon != std::string::npos && m.compare(colon + 2, colon + 1, m.substr(0, colon) + " ") == 0)
        return m.substr(colon + 2);
    return m;
}

#endif
}  // namespace

std::string VersionLine() { return std::string("voltmerge ") + kVoltmergeVersionLine + "\n"; }

#ifndef __EMSCRIPTEN__
std::string Usage() {
    Options o;
    Text text;
    CLI::App cli;
    Describe(cli, o, text);
    return cli.help();
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    Text text;
    CLI::App cli;
    Describe(cli, o, text);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // CLI11 reports help and version by throwing, and both types derive from ParseError, so
        // their handlers must stand before the general one or they would count as errors.
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        o.help = true;
        return o;
    } catch (const CLI::CallForVersion&) {
        o.version = true;
        return o;
    } catch (const CLI::ParseError& e) {
        error = Message(e);
        return std::nullopt;
    }
    if (!text.window.empty()) {
        error = CheckWindowSize(text.window, o.windowWidth, o.windowHeight);
        if (!error.empty()) return std::nullopt;
    }
    if (!text.resumeClock.empty()) {
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // make a good value look out of range.
        errno = 0;
        const long long t = std::strtoll(text.resumeClock.c_str(), &end, 10);
        // Any text left after the digits is refused: "12.5" stops at ".5".
        if (*end || errno == ERANGE) {
            error = "--resume-clock takes whole milliseconds, not \"" + text.resumeClock + "\"";
            return std::nullopt;
        }
        o.resumeClock = int64_t(t);
    }
    o.args = args;
    // Comes last because it needs every option in its final form.
    if (!CheckTogether(o, error)) return std::nullopt;
    return o;
}

#else  // the page

// The page starts with no command line (its flags come from its address), and carries no
// parser for one.
std::string Usage() { return ""; }

// An empty list gives the default Options; `error` is set only on refusal.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    if (!args.empty()) {
        error = "the page takes no command line";
        return std::nullopt;
    }
    return Options{};
}

#endif

}  // namespace app
