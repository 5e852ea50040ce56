#include "game/collection/NewCar.h"

#include "game/levels/LevelManager.h"
#include "game/economy/PlayerPrefs.h"
#include "game/economy/PrefKeys.h"

void NewCar::ShowClaimPanel(int32_t CarLevel) {
    carLevel = CarLevel;
    index = -1;
    ReloadLocation();
}

void NewCar::ReloadLocation() { reloadPending = true; }

void NewCar::OnFrame() {
    if (!isTransitAvailable) return;
    isTransitAvailable = false;
    if (index == -1) ReloadLocation();
}

void NewCar::OnLateFrame() {
    if (!reloadPending) return;
    reloadPending = false;
    LoadLocation();
}

void NewCar::LoadLocation() {
    if (LevelManager* levels = LevelManager::Default()) levels->SelectLevel(PlayerPrefs::GetInt(PrefKeys::LocationLevel), false);
}
