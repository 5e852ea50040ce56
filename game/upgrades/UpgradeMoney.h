#pragma once
// The income upgrade button: each purchase raises the stored money multiplier
// ("MoneyMultiplier") by GameData's Money.MoneyMultiplierCount, without end, and says so
// over the board ("+5%": the step as a share of the base income). Priced like an athlete:
// the k-th purchase raises the price by factor * k.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/PrefKeys.h"

namespace engine {
class UiGroup;
class UiText;
}  // namespace engine

class UpgradeEffectPopup;

class UpgradeMoney : public engine::Component {
public:
    // Shows the price.
    engine::Ref<engine::UiText> Text;
    // Shows what a purchase did; optional.
    engine::Ref<UpgradeEffectPopup> Popup;

    static constexpr const char* Name1 = PrefKeys::MoneyUpradePrice1;
    static constexpr const char* Name2 = PrefKeys::MoneyUpradePrice2;
    static constexpr const char* Name3 = PrefKeys::MoneyPriceNum;
    static constexpr int32_t factor = 11;

private:
    // The multiplier as last read.
    float moneyMultiplier = 0;
    engine::Ref<engine::UiGroup> group;
    // The price as last read.
    uint64_t price = 0;

public:
    // Click handler of the button.
    void PressButton();
    // What one purchase adds, as the popup says it: "+5%" for a step of 0.05.
    static std::string EffectText(float step);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    uint64_t StoredPrice() const;
    void ShowPrice();
};
