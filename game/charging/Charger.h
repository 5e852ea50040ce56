#pragma once
// The heart of the game loop. Every charge interval it asks each athlete on the board to
// produce (money and an energy pulse); arriving pulses fill its energy store; an endless
// routine moves that energy, one increment per step, into the device standing on it. When
// the device is full it stops transferring and advances the car and location progression,
// which the charge-complete control then acts on.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class AnimController;
}
class Device;
class DeviceDealer;
class CarReveal;
class PoolContainer;

class Charger : public engine::Component {
public:
    // The dealer's first placement (before the first frame) must come before the first
    // transfer step, which this component takes before its own first frame ends.
    static constexpr int kPriority = 100;

    // Current charge interval in seconds; the tap boost overwrites it.
    float time = 3.0f;
    // Device slots; slot 0 is the device being charged.
    std::vector<engine::Ref<Device>> AttachedDevices;
    // Index into GameData's DevicesTemplates and Devices; loaded from "CarLevel".
    int32_t CarLevel = 0;
    // Energy delivered by pulses and not yet moved into a device. Not saved.
    double energyCount = 0;
    // The charge display; gets "isPulse" and "ChargingStartEnd".
    engine::Ref<engine::AnimController> ChargingText;
    // The charge display may start another "isPulse" (its animation reports its end).
    bool isChargingTextAnimEnd = true;
    // Brings and takes away devices.
    engine::Ref<DeviceDealer> Dealer;
    // Slot 0 was found full; nothing is transferred until the next device is in place.
    bool EndCharging = false;
    // Full devices completed at the current car level; loaded from "CarLevelCount".
    int32_t carLevelCounter = 0;
    // Seconds since the last charge tick.
    float timer = 0;
    // The new-car reveal, found in the scene before the first frame.
    engine::Ref<CarReveal> newCar;
    // Its Generators list holds the producing athletes, in placement order.
    engine::Ref<PoolContainer> poolContainer;
    // The completed device was the first of its car level (the charge-complete control
    // reads and clears it).
    bool isNewCar = false;
    // Loaded from "LocationLevel" before the first frame.
    int32_t LocationLevel = 0;
    // The location level advanced (read and cleared by the charge-complete control).
    bool isChangeLevel = false;

    // One transfer step: every device that accepts charge takes its increment from the store.
    void AddEnergy();

    // The wait that follows a transfer step, chosen from the energy stored at its start.
    static float StepWait(double energy);

    // ---- The car on the charger, as the store keeps it -------------------------------------
    // A completion is counted here when the car is found full, but it reaches the store only
    // when the player sends the car: until then the store holds the full car itself (its
    // charge, with the board), so whenever a run ends the next one counts that car exactly
    // once. Stores the count, the car and location levels and the reveal owed, and marks the
    // car in slot 0 as sent; the caller saves.
    void CarSent();
    // The charge the store keeps for the car in slot 0: 0 once it has been sent.
    uint64_t KeptCharge() const;
    // The charge kept by the last run for the first car of this level load.
    static uint64_t StoredCharge();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // One production tick: every athlete on the board, in placement order.
    void Charge();
    // The progression after a completed device: first of its car level, car level and
    // location level quotas, all stored at once.
    void CarLevelUpdate();
    // The endless transfer routine.
    engine::Routine ReceiveEnergy();
    // Number of device templates, one per car level.
    int32_t DeviceSelectionCount() const;
    // Behind a claim panel the station stands still: the car revealed is the player's next
    // step, and nothing may complete that nobody sent.
    bool Held() const;

    // What CarLevelUpdate counted and CarSent has yet to store.
    struct Unstored {
        bool completion = false;
        bool location = false;
        int32_t revealLevel = -1;  // car level of a reveal owed, -1 for none
    } unstored;
    // The car that was sent (it stays in slot 0 while it drives off to a reveal or a new
    // location): its charge is not the pad's any more.
    engine::Ref<Device> sentDevice;
    // The charge goes with every board save.
    engine::Subscription boardSaves;
};
