#include "game/board/OfflineEarnings.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/prefs.h"
#include "game/board/Generator.h"
#include "game/board/PoolContainer.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/SplitValue.h"

namespace {
// Income per tick -> per second, with the stored multiplier widened as the athletes widen it.
double PerSecond(double perTick) {
    const GameData* data = GameData::Default();
    if (!data || !(data->BaseChargeTime > 0)) return 0;
    return perTick * double(GameStore::ReadFloat(PrefKeys::MoneyMultiplier)) / double(data->BaseChargeTime);
}
}  // namespace

double OfflineEarnings::BaseIncomePerSecond(const PoolContainer& pool) {
    double perTick = 0;
    for (const auto& generator : pool.Generators)
        if (generator) perTick += generator->MoneyPerSecond();
    return PerSecond(perTick);
}

double OfflineEarnings::StoredIncomePerSecond() {
    const GameData* data = GameData::Default();
    if (!data) return 0;
    double perTick = 0;
    for (int line = 0; GameStore::Has(PrefKeys::GeneratorLine(line)); ++line) {
        if (GameStore::ReadInt(PrefKeys::GeneratorLine(line)) != 1) continue;
        for (int seat = 0; GameStore::Has(PrefKeys::GeneratorExists(line, seat)); ++seat) {
            if (GameStore::ReadInt(PrefKeys::GeneratorExists(line, seat)) != 1) continue;
            const int32_t level = GameStore::ReadInt(PrefKeys::GeneratorLevel(line, seat));
            // An edited store may name a level the configuration has no income for.
            if (level >= 1 && size_t(level) <= data->Generators.size())
                perTick += double(data->Generators[size_t(level - 1)].MoneyGenerate);
        }
    }
    return PerSecond(perTick);
}

uint64_t OfflineEarnings::Earned(double incomePerSecond, double secondsAway) {
    const GameData* data = GameData::Default();
    if (!data || !(incomePerSecond > 0)) return 0;
    // Also refuses a NaN, and a clock that went backwards.
    if (!(secondsAway >= double(data->OfflineEarnings.MinSeconds))) return 0;
    const double seconds = std::floor(std::min(secondsAway, double(data->OfflineEarnings.MaxSeconds)));
    return Generator::MoneyToAdd(incomePerSecond * seconds);
}

void OfflineEarnings::Returned(double secondsAway, const PoolContainer* pool) {
    if (!GameStore::InUse()) return;
    // The tutorial teaches the board first; nothing is owed before it is over.
    if (GameStore::ReadInt(PrefKeys::Tutorial) == 0) return;
    const double perSecond = pool ? BaseIncomePerSecond(*pool) : StoredIncomePerSecond();
    const uint64_t earned = Earned(perSecond, secondsAway);
    if (earned == 0) return;
    const uint64_t owed = Owed();
    const uint64_t total = SplitValue::SaturatingAdd(owed, earned);
    SplitValue::Write(total, PrefKeys::IdleMoney1, PrefKeys::IdleMoney2);
    GameStore::Save();
}

namespace {
// What is owed as last read, with the store and its change number then: the collect button
// asks every frame, and the store rarely changes between two frames.
struct HeldOwed {
    const engine::PrefStore* store = nullptr;
    uint64_t changes = 0;
    uint64_t value = 0;
};
HeldOwed heldOwed;
}  // namespace

uint64_t OfflineEarnings::Owed() {
    const engine::PrefStore* store = GameStore::InUse();
    if (!store) return 0;
    if (heldOwed.store == store && heldOwed.changes == store->Changes()) return heldOwed.value;
    const uint64_t value = SplitValue::Read(PrefKeys::IdleMoney1, PrefKeys::IdleMoney2, 0);
    heldOwed = {store, store->Changes(), value};
    return value;
}

uint64_t OfflineEarnings::Collect() {
    MoneyService* money = MoneyService::Default();
    const uint64_t owed = Owed();
    if (!money || owed == 0) return 0;
    // Both writes reach storage in one save: paid and no longer owed, or neither.
    SplitValue::Write(0, PrefKeys::IdleMoney1, PrefKeys::IdleMoney2);
    money->AddMoney(owed);
    GameStore::Save();
    return owed;
}
