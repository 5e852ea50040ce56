#pragma once
// The income upgrade button: each purchase raises the stored money multiplier
// ("MoneyMultiplier") by GameData's Money.MoneyMultiplierCount, without end, and says so
// over the board ("+5%": the step as a share of the base income). Priced like an athlete:
// the k-th purchase raises the price by factor * k.
#include <string>

#include "game/upgrades/UpgradeButton.h"

class UpgradeEffectPopup;

class UpgradeMoney : public UpgradeButton<kMoneyUpgradeKeys> {
public:
    // Shows what a purchase did; optional.
    engine::Ref<UpgradeEffectPopup> Popup;

    // Click handler of the button.
    void PressButton();
    // What one purchase adds, as the popup says it: "+5%" for a step of 0.05.
    static std::string EffectText(float step);

private:
    // The multiplier as last read.
    float moneyMultiplier = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
    void ShowPrice();
};
