#include "game/charging/Charger.h"

#include <algorithm>
#include <cstdint>

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/audio/Haptics.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"
#include "game/board/Generator.h"
#include "game/board/LevelSettings.h"
#include "game/board/PoolContainer.h"
#include "game/charging/CarReveal.h"
#include "game/charging/Device.h"
#include "game/charging/DeviceDealer.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/SplitValue.h"
#include "game/economy/StoredUpgrades.h"

// ---- Set-up ------------------------------------------------------------------------------------
void Charger::OnCreate() {
    CarLevel = GameStore::ReadInt(PrefKeys::CarLevel);
    // A negative count (an edited store) is taken as none, as an absent key is.
    carLevelCounter = std::max(0, GameStore::ReadInt(PrefKeys::CarLevelCount));
}

void Charger::OnFirstFrame() {
    const GameData& data = *GameData::Default();
    LocationLevel = GameStore::ReadInt(PrefKeys::LocationLevel);
    poolContainer = scene().Find<PoolContainer>();
    StoredUpgrades::Multiplier();  // set (or mended) before the first tick reads it
    time = data.BaseChargeTime;
    newCar = scene().Find<CarReveal>();
    if (LevelSettings* level = LevelSettings::Default())
        boardSaves = level->OnSaveProgress.Subscribe(
            [this] { SplitValue::Write(KeptCharge(), PrefKeys::DeviceCharge1, PrefKeys::DeviceCharge2); });
    StartRoutine(ReceiveEnergy());
}

bool Charger::Held() const { return newCar && newCar->ClaimPanelUp(); }

// ---- Charge tick -------------------------------------------------------------------------------
void Charger::OnFrame() {
    // At most one tick per frame; what accumulated beyond the interval is dropped. A shorter
    // interval set by a tap counts against the time already accumulated.
    timer += Component::time().deltaTime;
    if (timer >= time) {
        timer = 0;
        Charge();
    }
}

void Charger::Charge() {
    if (!poolContainer) return;
    // By index: an athlete's production never changes the list, but the list may hold an
    // athlete whose object is already gone at the end of a level.
    for (size_t i = 0; i < poolContainer->Generators.size(); ++i)
        if (Generator* g = poolContainer->Generators[i].get()) g->ViewEnergy();
}

// ---- Transfer ----------------------------------------------------------------------------------
float Charger::StepWait(double energy) {
    if (energy > 100.0) return 0.05f;
    if (energy > 10.0) return 0.1f;
    return 0.2f;
}

engine::Routine Charger::ReceiveEnergy() {
    while (true) {
        const float wait = StepWait(energyCount);
        // An empty slot (a level authored without a device, or one whose device was destroyed)
        // skips the step instead of failing: charging resumes once a device is in place.
        Device* device = AttachedDevices.empty() ? nullptr : AttachedDevices[0].get();
        if (device && !Held()) {
            if (device->CurrentCharge < device->Capacity() || EndCharging) {
                if (energyCount >= double(device->Income()) && !EndCharging) {
                    AddEnergy();
                    if (isChargingTextAnimEnd) {
                        isChargingTextAnimEnd = false;
                        if (ChargingText) ChargingText->SetTrigger("isPulse");
                    }
                }
            } else {
                // Full: noticed on the step after the one that filled it.
                EndCharging = true;
                device->AcceptsCharge = false;
                SoundEffects::DoSound(scene(), SoundKeys::CarFull, 1.0f);
                Haptics::Pulse(Haptics::kCarFull);
                CarLevelUpdate();
                if (ChargingText) ChargingText->SetTrigger("ChargingStartEnd");
            }
        }
        co_await engine::Wait(wait);
    }
}

void Charger::AddEnergy() {
    for (const engine::Ref<Device>& slot : AttachedDevices) {
        Device* device = slot.get();
        if (!device || !device->AcceptsCharge) continue;
        // What the device accepts is not what it costs: a step always takes a whole increment.
        const uint64_t income = device->Income();
        device->ReceiveEnergy(income);
        energyCount -= double(income);
    }
}

// ---- Progression -------------------------------------------------------------------------------
int32_t Charger::DeviceSelectionCount() const {
    // The dealer hands out the configuration's templates; a level without one reads them there.
    if (Dealer) return int32_t(Dealer->DeviceSelection().size());
    return int32_t(GameData::Default()->DevicesTemplates.size());
}

void Charger::CarLevelUpdate() {
    const GameData& data = *GameData::Default();
    const int32_t level = CarLevel;
    // Past the last car there is nothing to progress to. A negative stored level (an edited
    // store) indexes nothing either.
    if (level < 0 || level >= DeviceSelectionCount()) return;
    const int32_t quota = data.Devices[size_t(level)].CarLevelUpgradeCount;
    const std::vector<int32_t>& lastCarOfLocation = data.LastCollectionCarLevel;

    if (carLevelCounter == 0) {
        isNewCar = true;
        unstored.revealLevel = level;
    }
    // Saturating: a count stored at the largest int (an edited store) stays there.
    if (carLevelCounter < INT32_MAX) carLevelCounter += 1;
    unstored.completion = true;

    // The last car level of the current location moves the game on, except at the last one.
    // A stored location outside the table moves nothing.
    if (LocationLevel >= 0 && size_t(LocationLevel) < lastCarOfLocation.size() &&
        level == lastCarOfLocation[size_t(LocationLevel)] && carLevelCounter >= quota &&
        level != lastCarOfLocation.back()) {
        LocationLevel += 1;
        isChangeLevel = true;
        unstored.location = true;
    }

    if (carLevelCounter >= quota) {
        carLevelCounter = 0;
        CarLevel += 1;
    }
}

void Charger::CarSent() {
    sentDevice = AttachedDevices.empty() ? nullptr : AttachedDevices[0].get();
    if (!unstored.completion) return;
    // Written at every completion so that a restart resumes the count.
    if (unstored.location) GameStore::WriteInt(PrefKeys::LocationLevel, LocationLevel);
    GameStore::WriteInt(PrefKeys::CarLevelCount, carLevelCounter);
    GameStore::WriteInt(PrefKeys::CarLevel, CarLevel);
    // The car is the player's from here; its place on the shelf clears this.
    if (unstored.revealLevel >= 0) GameStore::WriteInt(PrefKeys::PendingNewCar, unstored.revealLevel + 1);
    unstored = {};
}

uint64_t Charger::KeptCharge() const {
    const Device* device = AttachedDevices.empty() ? nullptr : AttachedDevices[0].get();
    if (!device || device == sentDevice.get()) return 0;
    return device->CurrentCharge;
}

uint64_t Charger::StoredCharge() { return SplitValue::Read(PrefKeys::DeviceCharge1, PrefKeys::DeviceCharge2, 0); }
