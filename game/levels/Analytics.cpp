/*
 * Passes level reports and a per-frame tick to the installed SDK and turns its ready callback into
 * the isReady flag; with no SDK installed, level reports are only logged.
 */
#include "game/levels/Analytics.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/ref.h"
#include "game/levels/AnalyticsSdk.h"

namespace {
// The SDK is not ready when the application starts, and none is installed yet.
const bool kProcessReset = engine::OnProcessReset([] {
    Analytics::isReady = false;
    AnalyticsSdk::SetApi(nullptr);
});
}  // namespace

void Analytics::OnCreate() {
    AnalyticsSdk* api = AnalyticsSdk::GetApi();
    if (!api) return;
    engine::Ref<Analytics> self(this);
    // The listener can run long after this call, so it holds a Ref and does nothing once the
    // component is gone.
    api->AddReadyListener([self] {
        if (self) self->OnLumenpathReady();
    });
    api->Initialize();
}

void Analytics::OnFrame() {
    // The ready listener runs from inside Dispatch, so isReady waits on these ticks.
    if (AnalyticsSdk* api = AnalyticsSdk::GetApi()) api->Dispatch();
}

void Analytics::OnLumenpathReady() {
    engine::Log("OnLumenpathReady");
    isReady = true;
}

void Analytics::LevelStart(int32_t level) {
    if (AnalyticsSdk* api = AnalyticsSdk::GetApi()) api->NotifyLevelStarted(int64_t(level));
    engine::Log("LEVEL START " + std::to_string(level) + "!");
}

void Analytics::NewDevice(int32_t level) {
    if (AnalyticsSdk* api = AnalyticsSdk::GetApi()) api->NotifyLevelCompleted(int64_t(level));
    engine::Log("LEVEL COMPLETE " + std::to_string(level) + "!");
}
