#pragma once
// Turns a played run into a Run: watches the scene after every frame for what the player's
// own notes (pacing::Timeline) do not keep (what each upgrade and line cost, the shelves,
// why the player waited, the offline earnings of the board), and joins it with those notes
// once the run is over.
#include <cstdint>
#include <utility>
#include <vector>

#include "app/sim/pacing_bot.h"
#include "app/sim/run.h"

namespace sim {

class Recorder {
public:
    explicit Recorder(const Settings& settings) : settings_(settings) {}

    // After every frame.
    void Watch(engine::Scene& scene);
    // The finished run, from the player's notes and what was watched.
    Run Finish(const pacing::Timeline& timeline, const std::string& configName) const;

private:
    // Why a player with nothing to do waits: the first that holds.
    enum class Cause { Money, Line, Full };

    // The parts of Finish: the run's moments in time order; each minute's figures and the
    // engagement over the run and each window; where the player's time went.
    void NoteMilestones(const pacing::Timeline& t, Run& run) const;
    void FillMinutes(const pacing::Timeline& t, Run& run) const;
    void SplitTime(const pacing::Timeline& t, Run& run) const;

    Settings settings_;
    double last_ = 0;
    engine::Ref<CellManager> board_;
    engine::Ref<Charger> station_;
    std::vector<std::pair<double, Cause>> causes_;  // from each time on
    double carCharging_ = 0;
    // What was on sale in the frame before, to price what the player bought in this one.
    int incomeBought_ = 0, speedBought_ = 0;
    uint64_t incomePrice_ = 0, speedPrice_ = 0;
    double perSecond_ = 0;
    float multiplier_ = 0, tapInterval_ = 0;
    std::vector<Upgrade> upgrades_;
    std::vector<uint64_t> linePrices_;  // by sign: the first opens the second line
    std::vector<double> shelves_;
    // The board as the player left it, at each minute's end.
    struct Board {
        int athletes = 0, seats = 0;
        double offlinePerHour = 0;
    } lastBoard_;
    std::vector<Board> minutes_;
};

}  // namespace sim
