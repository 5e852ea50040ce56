#include "app/startup.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "content/gamedata_loader.h"
#include "engine/core/log.h"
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
};
__attribute__((init_priority(101))) Timeline gTimeline;

bool StatsWanted() {
    return std::getenv("VOLTMERGE_STARTUP_STATS") != nullptr || std::getenv("VOLTMERGE_RENDER_STATS") != nullptr;
}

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
bool Startup(const Options& options, std::string& error) {
    (void)options;
    // Everything before main is the program loading and content registering its templates.
    MarkStartup("registration");
    try {
        const std::string& path = options.configFile;
        auto data = path.empty() ? content::LoadEmbeddedGameData() : content::LoadGameDataFile(path);
        // Content templates register themselves before main; the game's names can be
        // checked once the game itself is there.
        if (engine::Templates::Has("game"))
            content::ValidateGameDataTemplates(*data, path.empty() ? content::kEmbeddedGameDataName : path);
        content::UseGameData(data);
    } catch (const content::GameDataError& e) {
        error = e.what();
        return false;
    }
    MarkStartup("config");
    return true;
}

void AfterFrame() {
    if (!gTimeline.firstFrameSeen) {
        gTimeline.firstFrameSeen = true;
        MarkStartup("first frame");
        if (StatsWanted()) engine::Log(StartupTimeline());
    }
}

}  // namespace app
