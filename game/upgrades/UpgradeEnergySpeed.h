#pragma once
// The charge-speed upgrade button: each purchase shortens the stored tap interval
// ("WalkerSpeedTime") by GameData's Speed.TimeCount while it is above the floor (the last
// step may land a little below it). Once the interval is at or below the floor the button
// shows MAX and a press does nothing: a purchase that changes nothing must not take the
// player's money. Priced like an athlete: the k-th purchase raises the price by factor * k.
#include "game/upgrades/UpgradeButton.h"

class UpgradeEnergySpeed : public UpgradeButton<kSpeedUpgradeKeys> {
public:
    // The interval must be above this for a purchase to lower it.
    float MaxMinusTime() const;
    // The stored interval is at or below the floor: no purchase can lower it any more.
    bool IsMax() const;
    static constexpr const char* kMaxText = "MAX";

    // Click handler of the button.
    void PressButton();

private:
    // The tap interval as last read.
    float time = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
    void ShowPrice();
};
