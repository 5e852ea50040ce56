/*
 * Reads level, count and location from GameStore, checks them against GameData, and writes back at
 * most one step of progress per call.
 */
#include "game/economy/StoredCarProgress.h"

#include <cstdint>
#include <vector>

#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

void SettleStoredCarProgress() {
    const GameData* data = GameData::Default();
    if (!data || !GameStore::InUse()) return;
    const int32_t level = GameStore::ReadInt(PrefKeys::CarLevel);
    const int32_t count = GameStore::ReadInt(PrefKeys::CarLevelCount);
    // A level outside either table leaves the store untouched, and the Devices index below stays
    // in range.
    if (level < 0 || size_t(level) >= data->DevicesTemplates.size() || size_t(level) >= data->Devices.size()) return;
    if (count < data->Devices[size_t(level)].CarLevelUpgradeCount) return;
    const std::vector<int32_t>& lastCarOfLocation = data->LastCollectionCarLevel;
    const int32_t location = GameStore::ReadInt(PrefKeys::LocationLevel);
    // The bounds test also ensures the list is not empty before back(); on its final entry the
    // location stays.
    if (location >= 0 && size_t(location) < lastCarOfLocation.size() && level == lastCarOfLocation[size_t(location)] &&
        level != lastCarOfLocation.back())
        GameStore::WriteInt(PrefKeys::LocationLevel, location + 1);
    // Surplus is dropped: 7 against a quota of 5 carries nothing over.
    GameStore::WriteInt(PrefKeys::CarLevelCount, 0);
    GameStore::WriteInt(PrefKeys::CarLevel, level + 1);
}
