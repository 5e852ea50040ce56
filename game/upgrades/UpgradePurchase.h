#pragma once
// The purchase both upgrade buttons make on a press (UpgradeButton::Purchase). The price is
// read once from the store; when the player can pay it and the upgrade still has a step to
// take (`allowed`), the buy and upgrade sounds play (with a short vibration), the price is
// raised on the button's own keys, the money is spent, the button takes its step
// (`takeStep`) and the board is checkpointed. `price` is left at the price to show next,
// bought or not; returns whether it bought.
#include <cstdint>
#include <functional>

namespace engine {
class Scene;
}

struct UpgradePriceKeys {
    const char* price1;  // the two halves of the stored price
    const char* price2;
    const char* count;   // purchases made so far
    int32_t factor;      // the raise per purchase, times the purchase number
    int32_t kind;        // PriceService's kind of price (its initial value)
};

bool PurchaseUpgrade(engine::Scene& scene, const UpgradePriceKeys& keys, bool allowed, uint64_t& price,
                     const std::function<void()>& takeStep);
