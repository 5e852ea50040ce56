#pragma once
// What both upgrade buttons are made of: the price text, the button's UI group, the price as
// last read, and the purchase a press makes. Each upgrade names its store keys and price kind
// in one UpgradePriceKeys (below, side by side), and reads them as its own constants:
// UpgradeMoney::Name1 is "MoneyUpradePrice1".
//
//   class UpgradeMoney : public UpgradeButton<kMoneyUpgradeKeys> { ... };
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/PressShake.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"
#include "game/upgrades/UpgradePurchase.h"

namespace engine {
class UiGroup;
class UiText;
}  // namespace engine

inline constexpr UpgradePriceKeys kSpeedUpgradeKeys{PrefKeys::SpeedUpradePrice1, PrefKeys::SpeedUpradePrice2,
                                                    PrefKeys::SpeedPriceNum, 11, PriceService::kSpeedUpgrade};
inline constexpr UpgradePriceKeys kMoneyUpgradeKeys{PrefKeys::MoneyUpradePrice1, PrefKeys::MoneyUpradePrice2,
                                                    PrefKeys::MoneyPriceNum, 11, PriceService::kIncomeUpgrade};

template <const UpgradePriceKeys& Keys>
class UpgradeButton : public engine::Component {
public:
    // Shows the price.
    engine::Ref<engine::UiText> Text;

    static constexpr const char* Name1 = Keys.price1;
    static constexpr const char* Name2 = Keys.price2;
    static constexpr const char* Name3 = Keys.count;
    static constexpr int32_t factor = Keys.factor;

protected:
    engine::Ref<engine::UiGroup> group;
    // The price as last read.
    uint64_t price = 0;

    uint64_t StoredPrice() const { return PriceService::StoredPrice(Name1, Name2, Keys.kind); }

    // The press: buys when the player can pay and the upgrade has a step left (`allowed`),
    // taking the step with `takeStep`; a refused press shakes the button. Returns whether it
    // bought; `price` is left at the price to show next.
    bool Purchase(bool allowed, const std::function<void()>& takeStep) {
        const bool bought = PurchaseUpgrade(scene(), Keys, allowed, price, takeStep);
        if (!bought) PressShake::Refuse(object());
        return bought;
    }
};
