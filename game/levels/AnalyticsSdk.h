#pragma once
// The publisher's analytics SDK as the game sees it: an API object that takes a ready
// listener, is initialised without parameters, and is told when a level starts and when one
// is completed. Which transport stands behind it is the platform's business (app/); the game
// only installs nothing and calls.
#include <cstdint>
#include <functional>
#include <memory>

class AnalyticsSdk {
public:
    using ReadyListener = std::function<void()>;
    virtual ~AnalyticsSdk() = default;

    // ---- The API object ------------------------------------------------------------------
    // The installed SDK; null when none is (the game's calls then go nowhere).
    static AnalyticsSdk* GetApi() { return api_.get(); }
    static void SetApi(std::shared_ptr<AnalyticsSdk> api) { api_ = std::move(api); }

    // ---- Calls ----------------------------------------------------------------------------
    // Called once the SDK is ready, on the game's thread (from Dispatch), never from inside
    // Initialize.
    virtual void AddReadyListener(ReadyListener listener) = 0;
    virtual void Initialize() = 0;
    virtual void NotifyLevelStarted(int64_t level) = 0;
    virtual void NotifyLevelCompleted(int64_t level) = 0;
    // Runs what the SDK has to tell the game; the game calls it every frame.
    virtual void Dispatch() = 0;

private:
    static inline std::shared_ptr<AnalyticsSdk> api_;
};
