#include "game/collection/NewCar.h"

#include <stdexcept>

#include "engine/core/scene.h"
#include "game/economy/LevelSettings.h"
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
    if (Locations.empty()) throw std::runtime_error("NewCar: no location templates to load");
    int32_t location = PlayerPrefs::GetInt(PrefKeys::LocationLevel);
    if (location < 0) location = 0;
    if (size_t(location) >= Locations.size()) location = int32_t(Locations.size()) - 1;
    // The level root goes first (it saves the board as it goes), then the location comes up
    // fresh: a new charger, board and dealer that read the store again.
    engine::SceneObject* parent = LevelParent.get();
    if (LevelSettings* current = scene().Find<LevelSettings>()) {
        if (!parent) parent = current->object().Parent();
        scene().DestroyNow(current->object());
    }
    scene().Instantiate(Locations[size_t(location)], parent);
    ++reloads;
}
