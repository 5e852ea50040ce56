#pragma once
// A recorded session (a driver script, as --record writes it) played again against a
// configuration, with the milestones the store shows it reach. Played against other
// numbers, a press that landed on an athlete in the recording finds none there when the
// board has come out otherwise: that press and the rest of its gesture are skipped (and
// counted), as is a line that names an object that is not there.
#include <memory>
#include <string>
#include <vector>

#include "app/sim/run.h"

class GameData;

namespace sim {

// `pressedAthlete`: from a replay of the same script against its own numbers (empty for
// that replay itself, which writes it down). Throws std::runtime_error on a line no replay
// can play (a bad command), naming it.
Run Replay(const std::string& scriptPath, const std::string& script, std::shared_ptr<GameData> data,
           const std::string& configName, const std::vector<bool>& pressedAthlete);

}  // namespace sim
