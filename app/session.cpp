#include "app/session.h"

#include <stdexcept>

#include "app/analytics_journal.h"
#include "app/wiring.h"
#include "engine/core/process_state.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "game/levels/AnalyticsSdk.h"

namespace app {

std::string StartSceneName(const Options& options) {
    if (!options.scene.empty()) return options.scene;
    return engine::Templates::Has("game") ? "game" : "demo";
}

Session::Session(std::shared_ptr<engine::PrefBackend> backend, const Options& options)
    : backend_(std::move(backend)) {
    // A launch starts from the state a new process has, whatever ran in this one before.
    engine::ResetProcessState();
    prefs_ = std::make_unique<engine::PrefStore>(backend_);
    InstallServices(*prefs_);
    // A launch meets its analytics SDK fresh, as a new process would.
    analytics_ = MakeAnalytics(options, !std::dynamic_pointer_cast<engine::MemoryPrefBackend>(backend_));
    AnalyticsSdk::SetApi(analytics_);
    // Scripts and tests must repeat exactly: every launch starts from the same seed.
    engine::Random::Seed(20261222);
    scene_ = std::make_unique<engine::Scene>();
    // With no window nothing is drawn: the scene skips what only changes the picture.
    scene_->SetDrawn(!options.headless);
    std::string name = StartSceneName(options);
    if (!engine::Templates::Has(name)) throw std::runtime_error("unknown scene \"" + name + "\"");
    scene_->Instantiate(name);
}

Session::~Session() {
    scene_.reset();  // the scene's components may still read the store while they go
    UninstallServices(*prefs_);
    if (AnalyticsSdk::GetApi() == analytics_.get()) AnalyticsSdk::SetApi(nullptr);
}

void Session::ApplyEvents(const engine::PlatformEvents& e) {
    engine::Screen::Fit(e.width, e.height);
    ApplyInput(*scene_, e, pointerGate_);
    if (e.focusChange != 0) scene_->SendAppFocus(e.focusChange > 0);
    if (e.pauseChange != 0) scene_->SendAppPause(e.pauseChange > 0);
}

void Session::Quit() {
    scene_->SendAppQuit();
    prefs_->Save();
}

}  // namespace app
