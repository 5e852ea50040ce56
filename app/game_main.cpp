#include "app/game_main.h"

#include <memory>

#include "app/bug_report.h"
#include "app/driver.h"
#include "app/first_glyphs.h"
#include "app/options.h"
#include "app/recorded_play.h"
#include "app/relaunch.h"
#include "app/session.h"
#include "app/sound_card.h"
#include "app/startup.h"
#include "app/user_dirs.h"
#include "app/window_icon.h"
#include "engine/platform/headless.h"
#include "engine/prefs/prefs.h"
#ifdef VOLTMERGE_HAS_WINDOW
#include "engine/platform/glfw_platform.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/web_hooks.h"
#endif

namespace app {
namespace {

std::unique_ptr<engine::Platform> MakePlatform(const Options& o, std::string& error) {
    if (o.headless) return std::make_unique<engine::HeadlessPlatform>();
#ifdef VOLTMERGE_HAS_WINDOW
    (void)error;
    OpenSoundCard();
#ifdef __EMSCRIPTEN__
    return engine::MakeWindowPlatform(o.windowWidth, o.windowHeight);  // WebGL keeps no program binaries
#else
    // The shaders linked at the first launch are kept for the next one.
    return engine::MakeWindowPlatform(o.windowWidth, o.windowHeight, o.CacheDir(), WindowIcons());
#endif
#else
    error = "this build has no window; run it with --headless --script FILE";
    return nullptr;
#endif
}

// The window loop: one frame per display refresh until the window closes.
struct WindowLoop {
    engine::Platform& platform;
    Session& session;
    const Options& options;
    TextOut& err;
    int frame = 0;
    double played = 0;  // seconds of game time
    int status = -1;    // set when the loop is over

    // A screenshot run ends after its frames; one that logs the start-up timeline also
    // waits for the sounds to be made (however slow the machine is next to the frames),
    // up to a generous amount of game time, so that a maker that never ends shows as a
    // timeline without its last mark instead of a run that never ends.
    static constexpr double kWaitForSoundsSeconds = 60;
    bool ScreenshotDue() const {
        if (options.screenshot.empty() || frame < std::max(1, options.frames)) return false;
        return !StartupTimelineOpen() || played >= kWaitForSoundsSeconds;
    }

    void Frame() {
        engine::PlatformEvents events;
        float dt = platform.Poll(events);
        played += dt;
        session.ApplyEvents(events);
        session.Step(dt);
        platform.Present(session.scene());
        AfterFrame();
        ++frame;
        if (ScreenshotDue()) {
            std::string error;
            if (!platform.Screenshot(options.screenshot, error)) {
                err << "voltmerge: " << error << "\n";
                status = 1;
            } else {
                status = 0;
            }
            session.Quit();
        } else if (events.quitRequested) {
            session.Quit();
            status = 0;
        }
    }
};

}  // namespace

int GameMain(const std::vector<std::string>& args, TextOut& out, TextOut& err) {
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        err << "voltmerge: " << error << "\nRun with --help for the options.\n";
        return 2;
    }
    if (options->help || options->version) {
        out << (options->help ? Usage() : VersionLine());
        return 0;
    }
    MoveFilesFromTheOldPlace(*options);
#ifdef __EMSCRIPTEN__
    // The page records when opened with ?record; it has no files, so "page" names no file.
    if (PageAsksToRecord()) options->record = "page";
#endif
    if (!Startup(*options, error)) {
        err << "voltmerge: " << error << "\n";
        return 1;
    }
    auto platform = MakePlatform(*options, error);
    if (!platform || !platform->Init(error)) {
        err << "voltmerge: " << error << "\n";
        return 1;
    }
#ifndef __EMSCRIPTEN__
    // Made while the window opened.
    UseSoundCard();
    UseFirstGlyphs();
#endif
    MarkStartup("platform");
    InstallBugReports(*options);
    try {
        if (!options->script.empty()) {
            std::vector<std::string> next;
            {
                Driver driver(*options, *platform, out, err);
                int status = driver.RunFile(options->script);
                if (status != Driver::kRelaunch) return status;
                next = driver.RelaunchArgs();
            }
            // `quit` or `kill`: this process's run is over (its window too); the script goes
            // on in a fresh one.
            platform.reset();
            if (!RelaunchProcess(next, error)) {
                err << "voltmerge: cannot relaunch: " << error << "\n";
                return 2;
            }
        }
#ifdef __EMSCRIPTEN__
        if (!options->record.empty()) {
            auto* play = new RecordedPlay(*options, *platform.release(), out, err);
            UseWebRecording(play);
            emscripten_set_main_loop_arg(
                [](void* p) {
                    if (static_cast<RecordedPlay*>(p)->Turn()) AfterFrame();
                },
                play, 0, true);
            return 0;
        }
#endif
        if (!options->record.empty()) {
            RecordedPlay play(*options, *platform, out, err);
            MarkStartup("scene");
            while (play.Turn()) AfterFrame();
            return 0;
        }
        auto session = std::make_unique<Session>(MakePrefBackend(*options), *options);
        MarkStartup("scene");
#ifdef __EMSCRIPTEN__
        // The browser owns the loop; the state lives as long as the page.
        auto* loop = new WindowLoop{*platform.release(), *session.release(), *new Options(*options), err};
        UseWebSession(&loop->session);
        emscripten_set_main_loop_arg([](void* p) { static_cast<WindowLoop*>(p)->Frame(); }, loop, 0, true);
        return 0;
#else
        WindowLoop loop{*platform, *session, *options, err};
        while (loop.status < 0) loop.Frame();
        return loop.status;
#endif
    } catch (const std::exception& e) {
        err << "voltmerge: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
