#pragma once
// The charge-complete control on the charging station. While a device charges it shows the
// device's charge over its capacity ("1.5K/2K"); the charger switches its look to the
// complete state when the device is full; NextDevice, invoked by the control's authored
// binding, then asks the dealer for the next device, the new-car reveal or the next
// location, by what the charger's progression update left behind.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimController;
class TextLabel;
}  // namespace engine
class Charger;
class DeviceDealer;

class DeviceControlButton : public engine::Component {
public:
    engine::Ref<engine::TextLabel> Text3;
    engine::Ref<DeviceDealer> AttachedDealer;
    engine::Ref<::Charger> Charger;

    // Requests the next device: 1 after the first completion of a car level, else 2 after a
    // location change, else 0. It has no guard of its own: the binding decides when.
    void NextDevice();
    // Called by the dealer after every arrival but the first of a level load.
    void WievChargingEnd();
    // End of the charge display's "isPulse" animation: the next pulse may start.
    void AnimEnd();

private:
    engine::Ref<engine::AnimController> endChargingAnim;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAnimEvent(std::string_view name) override;
    // One second after the next device started to arrive: back to the charging look and
    // charging again.
    engine::Routine ChargingEnd();
};
