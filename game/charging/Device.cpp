#include "game/charging/Device.h"

#include "engine/anim/anim_controller.h"
#include "game/economy/GameData.h"

uint64_t Device::Capacity() const { return GameData::Default()->Devices[size_t(DeviceType)].Capacity; }

float Device::TransitionDuration() const {
    return GameData::Default()->Devices[size_t(DeviceType)].TransitionDuration;
}

uint64_t Device::Income() const { return GameData::Default()->Devices[size_t(DeviceType)].Income; }

double Device::ReceiveEnergy(uint64_t amount) {
    const uint64_t capacity = Capacity();
    // What fits below the capacity is taken, the rest is refused. Written as room left rather
    // than as a sum so that no amount can wrap around; a device authored with more than its
    // capacity is trimmed to it and accepts nothing.
    uint64_t accepted = 0;
    if (CurrentCharge < capacity) {
        uint64_t room = capacity - CurrentCharge;
        accepted = amount < room ? amount : room;
        CurrentCharge += accepted;
    } else {
        CurrentCharge = capacity;
    }
    _wasChargedThisFrame = accepted != 0;
    return double(accepted);
}

void Device::OnFrame() {
    if (anim) anim->SetBool("Charging", AcceptsCharge && _wasChargedThisFrame);
    _wasChargedThisFrame = false;
}
