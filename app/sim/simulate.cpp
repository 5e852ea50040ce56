/*
 * Plays one session with the pacing bot and condenses it into a Run. Simulate translates Settings
 * into a pacing::Policy, lets a Recorder watch the scene through the onFrame callback while
 * PlaySession runs, then has the recorder combine what it saw with the returned timeline. The name
 * functions turn players into text and back, and Worst reduces a run's windows to one set of
 * figures.
 */
#include <algorithm>
#include <chrono>

#include "app/sim/pacing_bot.h"
#include "app/sim/recorder.h"
#include "app/sim/run.h"

namespace sim {

const char* PlayerName(Player p) {
    switch (p) {
        case Player::Greedy:
            return "greedy";
        case Player::Session:
            return "session";
        case Player::Idle:
            return "idle";
    }
    return "?";
}

bool ParsePlayer(const std::string& name, Player& out) {
    for (Player p : {Player::Greedy, Player::Session, Player::Idle})
        if (name == PlayerName(p)) {
            out = p;
            return true;
        }
    return false;
}

// Each figure takes its own worst value, so the result may match no single window: idle shares of
// 0.2 and 0.5 with board fills of 0.4 and 0.9 give 0.5 and 0.4. A run without windows falls back
// on run.engagement.
Engagement Worst(const Run& run) {
    if (run.windows.empty()) return run.engagement;
    Engagement w = run.windows[0];
    for (const Engagement& e : run.windows) {
        w.idleShare = std::max(w.idleShare, e.idleShare);
        w.longestWait = std::max(w.longestWait, e.longestWait);
        w.boardFill = std::min(w.boardFill, e.boardFill);
        w.mergesPerMinute = std::min(w.mergesPerMinute, e.mergesPerMinute);
    }
    w.from = run.windows.front().from;
    w.to = run.windows.back().to;
    return w;
}

Run Simulate(const Settings& settings, std::shared_ptr<GameData> data, const std::string& configName) {
    const auto start = std::chrono::steady_clock::now();
    Recorder recorder(settings);
    pacing::Policy policy;
    // The greedy player is the pacing tool's spender; the idle one spends the same way on
    // each visit, once a minute.
    policy.player = settings.player == Player::Session ? pacing::Player::NoUpgrades : pacing::Player::Spender;
    policy.checkInEvery = settings.player == Player::Idle ? 60 : 0;
    policy.upgrades = settings.upgrades;
    policy.tapsPerSecond = settings.tapsPerSecond;
    policy.horizon = settings.minutes * 60.0;
    policy.stopAtLocationChange = false;
    policy.frame = settings.step;
    policy.seed = settings.seed;
    policy.onFrame = [&recorder](engine::Scene& scene) { recorder.Watch(scene); };
    const pacing::Timeline timeline = pacing::PlaySession(policy, std::move(data));
    Run run = recorder.Finish(timeline, configName);
    run.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

}  // namespace sim
