#include "game/economy/StoredCarProgress.h"

#include <cstdint>
#include <vector>

#include "game/economy/GameData.h"
#include "game/economy/PlayerPrefs.h"
#include "game/economy/PrefKeys.h"

void SettleStoredCarProgress() {
    const GameData* data = GameData::Default();
    if (!data || !PlayerPrefs::Store()) return;
    const int32_t level = PlayerPrefs::GetInt(PrefKeys::CarLevel);
    const int32_t count = PlayerPrefs::GetInt(PrefKeys::CarLevelCount);
    if (level < 0 || size_t(level) >= data->DevicesTemplates.size() || size_t(level) >= data->Devices.size()) return;
    if (count < data->Devices[size_t(level)].CarLevelUpgradeCount) return;
    const std::vector<int32_t>& lastCarOfLocation = data->LastCollectionCarLevel;
    const int32_t location = PlayerPrefs::GetInt(PrefKeys::LocationLevel);
    if (location >= 0 && size_t(location) < lastCarOfLocation.size() && level == lastCarOfLocation[size_t(location)] &&
        level != lastCarOfLocation.back())
        PlayerPrefs::SetInt(PrefKeys::LocationLevel, location + 1);
    PlayerPrefs::SetInt(PrefKeys::CarLevelCount, 0);
    PlayerPrefs::SetInt(PrefKeys::CarLevel, level + 1);
}
