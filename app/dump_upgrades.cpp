// The driver's dump section of the upgrades: the stored tap interval and income multiplier,
// the values the two upgrade buttons change (0 while not yet set).
#include "app/dump.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

namespace {

using app::JsonValue;

void WriteUpgrades(engine::Scene&, JsonValue& section) {
    if (!GameStore::InUse()) return;
    // Widened to double exactly, so the text reads back to the same float.
    section = {{"tapInterval", double(GameStore::ReadFloat(PrefKeys::WalkerSpeedTime))},
               {"multiplier", double(GameStore::ReadFloat(PrefKeys::MoneyMultiplier))}};
}

const bool registered = (app::RegisterDumpSection("upgrades", WriteUpgrades), true);

}  // namespace
