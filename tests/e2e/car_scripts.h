#pragma once
// Script pieces for flows around the car on the charger: the shipped configuration, a board
// that fills a car and the send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/gamedata_loader.h"
#include "game/economy/GameData.h"
#include "run_game.h"

namespace e2e {

inline const GameData& Config() {
    static const std::shared_ptr<GameData> data = content::LoadEmbeddedGameData();
    return *data;
}

// Game seconds four athletes of the first level take to fill a car of `level`, with room.
inline int FillSeconds(int level) {
    const double perSecond = 4 * Config().Generators[0].EnergyGenerate / Config().BaseChargeTime;
    return int(double(Config().Devices[size_t(level)].Capacity) / perSecond) + 20;
}

// Past the loading screen (it takes the presses while it is up), four athletes on the first
// line, and long enough for a car of `level` to fill.
inline std::string Fill(int level) {
    std::string s = "wait 2\npref-int MoneyCount1 100000\n";
    for (int i = 0; i < 4; ++i) s += "click BuyButton\n";
    return s + "wait " + std::to_string(FillSeconds(level)) + "\n";
}

// A press on the full car's control: the car is sent.
inline const std::string kSend = "press-object ChargeControl\nrelease-object ChargeControl\n";

}  // namespace e2e
