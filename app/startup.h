#pragma once
#include <string>
#include <string_view>

#include "app/options.h"

namespace app {

// Once per process, before any session: registers content, loads the configuration
// (the embedded one, or --config FILE) and checks it, and sets the game's sounds in the
// making (in the background where a player will hear them, so that the first frame
// does not wait for them). False with one line in `error`.
bool Startup(const Options& options, std::string& error);

// What names the configuration this process plays with: a hash of its bytes
// ("fnv1a64:" and 16 hex digits), the same for the same file wherever it lies.
const std::string& ConfigFingerprint();

// After every frame a player sees: marks the first one on the start-up timeline (and
// logs the timeline when VOLTMERGE_RENDER_STATS or VOLTMERGE_STARTUP_STATS is set), then
// the moment every sound is made. Where there are no threads (the page), every later
// frame makes a slice of the sounds, and so do tasks of their own between frames; the
// page also opens its sound after the first frame.
void AfterFrame();

// ---- Start-up timeline ----------------------------------------------------------------
// Notes that a phase of start-up has ended, in milliseconds since the process began (the
// page's navigation in the browser, where each mark is also a performance mark
// "vm:<phase>" that the page's tools can read).
void MarkStartup(std::string_view phase);
// "start-up: registration 4 ms, config 3 ms, ..., first frame at 180 ms"; phases in the
// order they were marked, each the time since the one before.
std::string StartupTimeline();
// True while the timeline is logged and the sounds set going at start-up are still being
// made: a run that measures start-up waits for that last mark before it ends.
bool StartupTimelineOpen();

}  // namespace app
