#include "app/startup.h"

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "app/first_glyphs.h"
#include "app/sound_card.h"
#include "app/text_out.h"
#include "content/dev_menu.h"
#include "content/look/PortraitFraming.h"
#include "content/look/palette.h"
#include "content/gamedata_loader.h"
#include "content/sounds/sound_library.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/scene.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {
namespace {

// ---- Start-up timeline ------------------------------------------------------------------
#ifdef __EMSCRIPTEN__
// The page's clock already counts from the navigation, download and compile included.
double NowMs() { return emscripten_get_now(); }
#else
using Clock = std::chrono::steady_clock;
// Taken by the first of the program's static initialisers (the priority puts it ahead of
// the content templates registering themselves), so the time up to main is theirs.
struct Origin {
    Clock::time_point at = Clock::now();
};
__attribute__((init_priority(101))) Origin gOrigin;
double NowMs() { return std::chrono::duration<double, std::milli>(Clock::now() - gOrigin.at).count(); }
#endif

struct Timeline {
    double origin = NowMs();  // the browser's static start: everything before is page load
    std::vector<std::pair<std::string, double>> marks;
    bool firstFrameSeen = false;
    bool makingSounds = false;  // set going at start-up (not in scripted runs)
    bool soundsMade = false;
};
__attribute__((init_priority(101))) Timeline gTimeline;

// How long the page makes sounds at a time: short enough that a frame or a touch never
// waits long behind it.
constexpr double kSoundSliceMs = 4.0;

bool StatsWanted() {
    return std::getenv("VOLTMERGE_STARTUP_STATS") != nullptr || std::getenv("VOLTMERGE_RENDER_STATS") != nullptr;
}

#ifdef __EMSCRIPTEN__
// The page has no threads: its sounds are made a few milliseconds at a time in tasks of
// their own, which the browser fits in between frames, input and drawing.
EM_JS(void, vm_make_sounds_between_frames, (double sliceMs), {
    function slice() {
        if (!Module._vm_make_sounds(sliceMs)) setTimeout(slice, 0);
    }
    setTimeout(slice, 0);
});

// The developer menu is for play-testing: a page gets it only when opened with ?debug.
EM_JS(int, vm_page_asks_for_debug, (), {
    try {
        return new URLSearchParams(self.location.search).has('debug') ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
#endif

}  // namespace

void MarkStartup(std::string_view phase) {
    gTimeline.marks.emplace_back(std::string(phase), NowMs());
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (self.performance && performance.mark) performance.mark('vm:' + UTF8ToString($0)); },
           gTimeline.marks.back().first.c_str());
#endif
}

std::string StartupTimeline() {
    std::string out = "start-up:";
    char part[96];
    double last = gTimeline.origin;
#ifdef __EMSCRIPTEN__
    std::snprintf(part, sizeof part, " page load %.0f ms,", gTimeline.origin);
    out += part;
#endif
    for (const auto& [phase, at] : gTimeline.marks) {
        std::snprintf(part, sizeof part, " %s %.1f ms,", phase.c_str(), at - last);
        out += part;
        last = at;
    }
    if (!gTimeline.marks.empty()) {
        std::snprintf(part, sizeof part, " %s at %.0f ms", gTimeline.marks.back().first.c_str(),
                      gTimeline.marks.back().second);
        out += part;
    }
    if (out.back() == ',') out.pop_back();
    return out;
}

// ---- Start-up ------------------------------------------------------------------------------
namespace {
std::string gFingerprint = "none";

std::string Fingerprint(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char hex[32];
    std::snprintf(hex, sizeof hex, "fnv1a64:%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// A file that cannot be read has the fingerprint of nothing (the loader has said why by then).
std::string FileText(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}
}  // namespace

const std::string& ConfigFingerprint() { return gFingerprint; }

bool Startup(const Options& options, std::string& error) {
    // Everything before main is the program loading and content registering its templates.
    MarkStartup("registration");
    try {
        const std::string& path = options.configFile;
#ifdef __EMSCRIPTEN__
        // The page has no files: it plays the built-in configuration.
        auto data = content::LoadEmbeddedGameData();
#else
        auto data = path.empty() ? content::LoadEmbeddedGameData() : content::LoadGameDataFile(path);
#endif
        // Content templates register themselves before main; the game's names can be
        // checked once the game itself is there.
        if (engine::Templates::Has("game"))
            content::ValidateGameDataTemplates(*data, path.empty() ? content::kEmbeddedGameDataName : path);
        content::UseGameData(data);
        gFingerprint = Fingerprint(path.empty() ? std::string(content::EmbeddedGameDataJson()) : FileText(path));
    } catch (const content::GameDataError& e) {
        error = e.what();
        return false;
    }
    MarkStartup("config");
    // A landscape window shows the portrait game in a centred column.
    engine::Screen::widestAspect = content::PortraitFraming::kWidestAspect;
    engine::Screen::surround = content::look::kWindowSurround;
#ifdef __EMSCRIPTEN__
    // A recorded page has it too: its SAVE RECORDING is there.
    content::AllowDeveloperMenu(vm_page_asks_for_debug() != 0 || !options.record.empty());
#endif
    // A player hears the game: its sounds are made in the background from now on, the
    // ones a first touch plays first. Scripted runs (headless or not) make each when it
    // first plays instead, so that they repeat exactly whatever the threads do; so does a
    // recorded session, which a replay must repeat (its music never starts: the soundtrack
    // waits for a piece made in the background).
    if (!options.headless && options.script.empty() && options.record.empty()) {
        content::StartMakingSounds();
        gTimeline.makingSounds = true;
        BakeFirstGlyphs();  // and the first screen's text, while the window opens
    }
    MarkStartup("sounds");
    return true;
}

bool StartupTimelineOpen() { return StatsWanted() && gTimeline.makingSounds && !gTimeline.soundsMade; }

void AfterFrame() {
    if (!gTimeline.firstFrameSeen) {
        gTimeline.firstFrameSeen = true;
        MarkStartup("first frame");
        if (StatsWanted()) engine::Log(StartupTimeline());
#ifdef __EMSCRIPTEN__
        // Opening the page's sound (an audio context) costs tens of milliseconds, and a
        // page plays nothing before the first touch anyway, so the sound card comes after
        // the first frame, before the game's second step. The music is still being made
        // then, so at most the effect of a touch given while the page loaded is cut.
        UseSoundCard();
#endif
#ifdef __EMSCRIPTEN__
        vm_make_sounds_between_frames(kSoundSliceMs);
#endif
        return;
    }
    if (gTimeline.soundsMade) return;
    // Without threads, each frame also makes a slice (with threads this only asks).
    if (content::MakeSoundsFor(kSoundSliceMs)) {
        gTimeline.soundsMade = true;
        MarkStartup("sounds made");
        if (StatsWanted()) engine::Log(StartupTimeline());
    }
}

}  // namespace app

#ifdef __EMSCRIPTEN__
// For the page: makes sounds for about `budgetMs`; 1 once every sound is made.
extern "C" EMSCRIPTEN_KEEPALIVE int vm_make_sounds(double budgetMs) { return content::MakeSoundsFor(budgetMs) ? 1 : 0; }
#endif
