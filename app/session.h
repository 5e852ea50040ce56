#pragma once
// One launch of the game: a preference store opened from its backend, and a scene with
// the game (or a named scene) in it. The driver's `quit` and `kill` end the session and
// go on in a fresh process over the same store, as a player closing and reopening the app.
#include <memory>
#include <string>

#include "app/options.h"
#include "app/wiring.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"

namespace app {

class AnalyticsJournal;

class Session {
public:
    // Opens the store from `backend` and builds the start scene. Throws std::runtime_error
    // with a one-line message when the start scene cannot be built.
    Session(std::shared_ptr<engine::PrefBackend> backend, const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Scene& scene() { return *scene_; }
    engine::PrefStore& prefs() { return *prefs_; }

    // Hands one frame's platform events to the scene (input, pause, focus).
    void ApplyEvents(const engine::PlatformEvents& events);
    void Step(float delta) { scene_->Step(delta); }
    // The platform's quit: quit hooks run, then the store is saved.
    void Quit();

    // Every log line since the session started or the last call.
    std::vector<std::string> TakeLog() { return log_.Take(); }

private:
    engine::LogCapture log_;
    std::shared_ptr<engine::PrefBackend> backend_;
    std::unique_ptr<engine::PrefStore> prefs_;
    std::shared_ptr<AnalyticsJournal> analytics_;
    std::unique_ptr<engine::Scene> scene_;
    bool paused_ = false;
    PointerGate pointerGate_;
};

// The template the game starts with: "game", or a tiny demo of engine objects in a build
// without the game's content.
std::string StartSceneName(const Options& options);

// Makes the preference backend the options ask for: SQLite in the data directory.
std::shared_ptr<engine::PrefBackend> MakePrefBackend(const Options& options);

}  // namespace app
