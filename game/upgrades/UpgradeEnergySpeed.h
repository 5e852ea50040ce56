#pragma once
// The charge-speed upgrade button: each purchase shortens the stored tap interval
// ("WalkerSpeedTime") by GameData's Speed.TimeCount while it is above the floor (the last
// step may land a little below it). Once the interval is at or below the floor the button
// shows MAX and a press does nothing: a purchase that changes nothing must not take the
// player's money. Priced like an athlete: the k-th purchase raises the price by factor * k.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/PrefKeys.h"

namespace engine {
class UiGroup;
class UiText;
}  // namespace engine

class UpgradeEnergySpeed : public engine::Component {
public:
    // Shows the price, or MAX.
    engine::Ref<engine::UiText> Text;

    static constexpr const char* Name1 = PrefKeys::SpeedUpradePrice1;
    static constexpr const char* Name2 = PrefKeys::SpeedUpradePrice2;
    static constexpr const char* Name3 = PrefKeys::SpeedPriceNum;
    static constexpr int32_t factor = 11;

private:
    // The tap interval as last read.
    float time = 0;
    engine::Ref<engine::UiGroup> group;
    // The price as last read.
    uint64_t price = 0;

public:
    // The interval must be above this for a purchase to lower it.
    float MaxMinusTime() const;
    // The stored interval is at or below the floor: no purchase can lower it any more.
    bool IsMax() const;
    static constexpr const char* kMaxText = "MAX";

    // Click handler of the button.
    void PressButton();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    uint64_t StoredPrice() const;
    void ShowPrice();
};
