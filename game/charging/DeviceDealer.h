#pragma once
// Brings devices (cars) to the charger and takes them away. When the level starts it places
// the first device of the current car level; when the charge-complete control asks for the
// next one it drives the full device off to the exit and then, by what the completion
// unlocked, brings the next device of the car level (0), opens the new-car reveal (1) or
// starts the move to the next location (2).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class Charger;
class Device;
class DeviceControlButton;

class DeviceDealer : public engine::Component {
public:
    // The first placement must come before the charger's first transfer step.
    static constexpr int kPriority = 50;

    // What NextDevice is asked to do once the leaving device has reached the exit.
    static constexpr int32_t kNextDevice = 0;
    static constexpr int32_t kNewCar = 1;
    static constexpr int32_t kNewLocation = 2;

    // ---- Authored ------------------------------------------------------------------------
    engine::Ref<Charger> TargetCharger;
    // The charger's slot list is brought to this many entries; only the first is filled.
    int32_t TargetDevicesCount = 1;
    // Where a new device is placed, and where a leaving one drives to (world positions).
    engine::Ref<engine::SceneObject> DeviceEntrance;
    engine::Ref<engine::SceneObject> DeviceExit;
    // A swap is due: true at start so the first call places a device; cleared by the swap.
    bool isChargingEnd = true;
    engine::Ref<DeviceControlButton> Button;
    // Until the first device of this level load has been brought in.
    bool isFirstSpawn = true;

    // Device templates by car level.
    const std::vector<std::string>& DeviceSelection() const;

    // Swaps the device in the first slot as described above.
    void NextDevice(int32_t index);

private:
    void OnFirstFrame() override;
    // Brings a placed, hidden device onto the charger.
    engine::Routine SpawnNewCar(engine::Ref<Device> newDevice);
    void OpenCollections(int32_t level);
    // What happens when the leaving device has reached the exit.
    void Arrived(Device& leaving, int32_t index);
    // A new device of the charger's car level at the entrance, hidden.
    Device* PlaceNewDevice();
};
