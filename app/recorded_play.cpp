#include "app/recorded_play.h"

#include <csignal>

#include "app/session.h"
#include "app/startup.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"

namespace app {
namespace {

RecordedPlay* gCurrent = nullptr;
volatile std::sig_atomic_t gStopAsked = 0;

// Ctrl+C or a TERM from outside ends a recording like closing the window, so the file ends
// with the session's last state instead of in the middle of a line.
extern "C" void AskToStop(int) { gStopAsked = 1; }

// The store as the session will open it, read before the game opens it itself.
engine::PrefMap StoreAtStart(const Options& options) {
    engine::PrefStore store(MakePrefBackend(options));
    return store.All();
}

}  // namespace

RecordedPlay* CurrentRecording() { return gCurrent; }

RecordedPlay::RecordedPlay(const Options& options, engine::Platform& platform, TextOut& out, TextOut& err)
    : platform_(platform), err_(err), path_(options.record) {
    RecordingStart start;
    start.store = StoreAtStart(options);
    start.config = ConfigFingerprint();
    Options played = options;
    played.script.clear();
    driver_ = std::make_unique<Driver>(played, platform, out, err);
    driver_->SetLive(true);
    start.width = engine::Screen::surfaceWidth;
    start.height = engine::Screen::surfaceHeight;
    start.clock = driver_->ClockNow();
    text_ = RecordingText(RecordingHead(start));
    recorder_ = std::make_unique<Recorder>(driver_->frameDelta(), start.width, start.height);
#ifdef __EMSCRIPTEN__
    path_.clear();
#endif
    if (!path_.empty()) {
        file_ = std::fopen(path_.c_str(), "w");
        if (!file_) throw std::runtime_error("cannot write the recording \"" + path_ + "\"");
        WriteFile();
    }
    // A replay's launch after the head's `kill` ends with its first frame, as this one does.
    driver_->Perform("frames 1");
    gCurrent = this;
    gStopAsked = 0;
    std::signal(SIGINT, AskToStop);
    std::signal(SIGTERM, AskToStop);
}

RecordedPlay::~RecordedPlay() {
    if (gCurrent == this) gCurrent = nullptr;
    if (file_) std::fclose(file_);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void RecordedPlay::Play(const std::string& line) {
    if (ended_) return;
    // Into the text first: a report made by this very line (REPORT) holds it.
    text_.Add(line);
    driver_->Perform(line);
}

void RecordedPlay::WriteFile() {
    if (!file_) return;
    text_.Text();  // idle frames so far too: a run killed now keeps them
    std::string_view fresh = text_.TakeNew();
    std::fwrite(fresh.data(), 1, fresh.size(), file_);
    std::fflush(file_);
}

bool RecordedPlay::Turn() {
    if (ended_) return false;
    engine::PlatformEvents events;
    const float real = platform_.Poll(events);
    if (events.quitRequested || gStopAsked) {
        End();
        return false;
    }
    for (const std::string& line : recorder_->Poll(events, real)) Play(line);
    platform_.Present(driver_->session().scene());
    // About once a second the file catches up (idle frames as a `frames` line a second), so
    // a crash keeps nearly all of the session.
    sinceWrite_ += real;
    if (sinceWrite_ >= 1.0) {
        sinceWrite_ = 0;
        WriteFile();
    }
    return true;
}

void RecordedPlay::End() {
    if (ended_) return;
    for (const std::string& line : Recorder::Ending()) Play(line);
    ended_ = true;
    WriteFile();
    if (file_) err_ << "voltmerge: recording written to " << path_ << "\n";
}

}  // namespace app
