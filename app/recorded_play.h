#pragma once
// A player's session in the window, recorded as it is played (--record FILE; the page's
// ?record). The player's input goes through the driver, one script line at a time, and
// every line goes into the recording, so that a replay of the file plays the same game.
#include <cstdio>
#include <memory>
#include <string>

#include "app/driver.h"
#include "app/options.h"
#include "app/recorder.h"
#include "engine/platform/platform.h"

namespace app {

class RecordedPlay {
public:
    // Opens the store (as the session will see it), builds the game over it and writes the
    // recording's head. `out` gets the last `dump`. The page keeps the recording in memory
    // only (it has no files; the developer menu offers it as a download).
    RecordedPlay(const Options& options, engine::Platform& platform, TextOut& out, TextOut& err);
    ~RecordedPlay();

    // One turn of the window loop: poll, play what changed, draw. False once the session
    // has ended (the player quit, or `End` was called).
    bool Turn();
    // Ends the session as the platform's quit does, with the last state in the recording.
    void End();
    // Plays one line now and records it (the page's visibility changes come this way).
    void Play(const std::string& line);

    // The recording so far, head included.
    const std::string& Text() { return text_.Text(); }
    Session& session() { return driver_->session(); }
    bool ended() const { return ended_; }

private:
    void WriteFile();

    engine::Platform& platform_;
    TextOut& err_;
    std::string path_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<Recorder> recorder_;
    RecordingText text_{""};
    bool ended_ = false;
    double sinceWrite_ = 0;
};

// The recording now in progress in this process, or null.
RecordedPlay* CurrentRecording();

}  // namespace app
