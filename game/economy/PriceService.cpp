/*
 * Keeps growing prices in the preference store, each split over two keys. Reads fall back to a
 * first price from GameData, and both ways of raising a price add with saturation before storing
 * through SetPrice. No price is cached here, so a store must be in use before prices are read or
 * written.
 */
#include "game/economy/PriceService.h"

#include <algorithm>
#include <cstdint>

#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/SplitValue.h"

void PriceService::OnCreate() {
    default_ = this;
}

void PriceService::OnDestroyed() {
    // A newer instance may already have taken over default_, and destroying an older one must not
    // clear it.
    if (default_ == this) default_ = nullptr;
}

uint64_t PriceService::FirstPrice(int32_t priceNum) {
    const GameData* data = GameData::Default();
    if (!data) return 0;
    switch (priceNum) {
        case kAthlete:
            return data->initialGeneratorSpawnPrice;
        case kIncomeUpgrade:
            return data->Money.initialMoneyUpgradePrice;
        case kSpeedUpgrade:
            return data->Speed.initialTimeUpgradePrice;
        default:
            return 0;
    }
}

uint64_t PriceService::StoredPrice(std::string_view name1, std::string_view name2, int32_t priceNum) {
    return SplitValue::Read(name1, name2, FirstPrice(priceNum));
}

void PriceService::SetPrice(uint64_t price, std::string_view name1, std::string_view name2) {
    SplitValue::Write(price, name1, name2);
}

// Starts from the first price when nothing is stored: with a first price of 100, adding 50 stores
// 150.
void PriceService::AddPrice(uint64_t count, std::string_view name1, std::string_view name2, int32_t priceNum) {
    SetPrice(SplitValue::SaturatingAdd(GetPrice(name1, name2, priceNum), count), name1, name2);
}

// Builds on the `price` passed in, not on the stored one. With 2 stored under `name3`, price 300
// and factor 50, k is 3, so 450 and 3 are stored. A negative factor would turn into a huge
// unsigned step.
uint64_t PriceService::RaisePrice(uint64_t price, int32_t factor, std::string_view name1, std::string_view name2,
                                  std::string_view name3) {
    const int64_t bought = std::max<int64_t>(GameStore::ReadInt(name3), 0);
    const int64_t k = bought + 1;  // up to 2^31: the step is worked out in 64 bits
    const uint64_t raised = SplitValue::SaturatingAdd(price, uint64_t(int64_t(factor) * k));
    SetPrice(raised, name1, name2);
    GameStore::WriteInt(name3, int32_t(std::min<int64_t>(k, INT32_MAX)));
    return raised;
}
