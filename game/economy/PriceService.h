#pragma once
// Prices that grow with every purchase (an athlete, the income upgrade, the charge-speed
// upgrade), each kept in the preference store under its own pair of keys. The caller names
// the keys and the kind of price; the kind picks the first price used while nothing is
// stored. How much a price grows is the caller's business.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

class PriceService : public engine::Component {
public:
    // Price kinds (priceNum).
    static constexpr int32_t kAthlete = 1;
    static constexpr int32_t kIncomeUpgrade = 2;
    static constexpr int32_t kSpeedUpgrade = 3;

    static PriceService* Default() { return default_; }

    // The stored price, or the kind's first price while its keys are absent.
    uint64_t GetPrice(std::string_view name1, std::string_view name2, int32_t priceNum) const {
        return StoredPrice(name1, name2, priceNum);
    }
    // The same read without an instance (tools, the driver's dump).
    static uint64_t StoredPrice(std::string_view name1, std::string_view name2, int32_t priceNum);
    void SetPrice(uint64_t price, std::string_view name1, std::string_view name2);
    // Raises the price by `count`, saturating at the largest 64-bit amount.
    void AddPrice(uint64_t count, std::string_view name1, std::string_view name2, int32_t priceNum);

    // The step every buyer (an athlete, both upgrades) takes once a purchase is paid for:
    // the k-th purchase (k = the count stored under `name3`, plus one) raises `price`, the
    // price just charged, by factor * k. Stores the new price and k, and returns the price.
    // Both saturate: the count stops at 2^31 - 1 (a negative stored count counts as 0), the
    // price at the largest 64-bit amount, so buying goes on working at the ends of the range.
    uint64_t RaisePrice(uint64_t price, int32_t factor, std::string_view name1, std::string_view name2,
                        std::string_view name3);

    // The first price of a kind: from GameData, 0 for an unknown kind or without configuration.
    static uint64_t FirstPrice(int32_t priceNum);

private:
    void OnCreate() override;
    void OnDestroyed() override;


    static inline PriceService* default_ = nullptr;
};
