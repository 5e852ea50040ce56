#pragma once
// A device (car) on the charger. It holds the charge moved into it, never more than its
// capacity; its description (capacity, charge per step, drive time) comes from the
// configuration by DeviceType.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimController;
}

class Device : public engine::Component {
public:
    // Index of this device's description in GameData's Devices; equals its car level.
    int32_t DeviceType = 0;
    // Never above Capacity().
    uint64_t CurrentCharge = 0;
    // Whether the charger may move charge into it. Set when the device has arrived on the
    // charger, cleared when it is full or leaves; a device authored standing on the charger
    // sets it in its template.
    bool AcceptsCharge = false;
    // Gets the bool "Charging": true in the frames that follow an accepted charge.
    engine::Ref<engine::AnimController> anim;

private:
    bool _wasChargedThisFrame = false;

public:
    // ---- From the configuration ---------------------------------------------------------
    uint64_t Capacity() const;
    float TransitionDuration() const;
    // Charge moved in by one transfer step; also the stored energy a step needs.
    uint64_t Income() const;

    // Adds up to `amount`, stopping at Capacity(); returns what was accepted.
    double ReceiveEnergy(uint64_t amount);

    // Whether the last ReceiveEnergy since the previous frame accepted anything.
    bool WasChargedThisFrame() const { return _wasChargedThisFrame; }

private:
    void OnFrame() override;
};
