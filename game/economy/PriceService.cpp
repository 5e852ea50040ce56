#include "game/economy/PriceService.h"

#include <limits>

#include "game/economy/GameData.h"
#include "game/economy/PlayerPrefs.h"
#include "game/economy/SplitValue.h"

void PriceService::OnCreate() {
    default_ = this;
}

void PriceService::OnDestroyed() {
    if (default_ == this) default_ = nullptr;
}

uint64_t PriceService::Combine(int32_t a, int32_t b) {
    return SplitValue::Combine(a, b);
}
void PriceService::Decombine(uint64_t c, int32_t& a, int32_t& b) {
    SplitValue::Decombine(c, a, b);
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
    int32_t lowDefault, highDefault;
    Decombine(FirstPrice(priceNum), lowDefault, highDefault);
    return Combine(PlayerPrefs::GetInt(name1, lowDefault), PlayerPrefs::GetInt(name2, highDefault));
}

void PriceService::SetPrice(uint64_t price, std::string_view name1, std::string_view name2) {
    int32_t low, high;
    Decombine(price, low, high);
    PlayerPrefs::SetInt(name1, low);
    PlayerPrefs::SetInt(name2, high);
}

void PriceService::AddPrice(uint64_t count, std::string_view name1, std::string_view name2,
                            int32_t priceNum) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    uint64_t price = GetPrice(name1, name2, priceNum);
    uint64_t updated = (kMax - price >= count) ? GetPrice(name1, name2, priceNum) + count : kMax;
    SetPrice(updated, name1, name2);
}
