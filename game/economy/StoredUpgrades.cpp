/*
 * Both getters go through Checked, which returns a usable stored value or else stores and returns
 * the configuration's first value, so a read can also write.
 */
#include "game/economy/StoredUpgrades.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

namespace {

// The stored value of `key` when `valid`; else `first`, stored (with a warning unless the
// key was simply unset).
template <class Valid>
float Checked(const char* key, float first, Valid valid) {
    const float stored = GameStore::ReadFloat(key);
    // Zero counts as unset even where the range test admits it, so a stored multiplier of 0 gives
    // way to the first value without a warning.
    if (stored != 0.0f && valid(stored)) return stored;
    if (stored != 0.0f)
        engine::LogWarning(std::string("Stored ") + key + " " + std::to_string(stored) +
                           " is out of range; using the configuration's first value " + std::to_string(first));
    GameStore::WriteFloat(key, first);
    return first;
}

}  // namespace

float StoredUpgrades::Multiplier() {
    const GameData* data = GameData::Default();
    const float first = data ? data->Money.initialMoneyMultiplier : 1.0f;
    // The isfinite test turns away positive infinity, which v >= 0 alone would let through.
    return Checked(PrefKeys::MoneyMultiplier, first, [](float v) { return std::isfinite(v) && v >= 0.0f; });
}

float StoredUpgrades::TapInterval() {
    const GameData* data = GameData::Default();
    const float first = data ? data->ClickChargeTime : 1.0f;
    return Checked(PrefKeys::WalkerSpeedTime, first, [](float v) { return std::isfinite(v) && v > 0.0f; });
}
