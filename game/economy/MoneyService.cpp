#include "game/economy/MoneyService.h"

#include "engine/prefs/prefs.h"
#include "game/economy/AmountText.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/SplitValue.h"

namespace {
struct Suffix {
    uint64_t threshold;  // also the divisor
    const char* letter;
};
// Tested from the top: the first threshold the amount reaches applies.
constexpr Suffix kSuffixes[] = {
    {1'000'000'000'000'000'000ull, "S"},
    {1'000'000'000'000'000ull, "Q"},
    {1'000'000'000'000ull, "T"},
    {1'000'000'000ull, "B"},
    {1'000'000ull, "M"},
    {1'000ull, "K"},
};
}  // namespace

void MoneyService::OnCreate() {
    default_ = this;
}

void MoneyService::OnDestroyed() {
    // A later instance may have taken over default_; destroying an older one must leave it
    // published.
    if (default_ == this) default_ = nullptr;
}

// ---- Balance --------------------------------------------------------------------------------
namespace {
// The balance as last read or written, held as a number: it is asked for many times a frame,
// and reading it from the store means two string-keyed look-ups. Good while the store is the
// same one, nothing was written to it since, and the starting amount is the same.
struct HeldBalance {
    const engine::PrefStore* store = nullptr;
    uint64_t changes = 0;
    uint64_t initial = 0;
    uint64_t value = 0;
};
HeldBalance held;
}  // namespace

uint64_t MoneyService::StoredMoney() {
    const GameData* data = GameData::Default();
    const uint64_t initial = data ? data->initialMoneyAmount : 0;
    const engine::PrefStore* store = GameStore::InUse();
    if (store && held.store == store && held.changes == store->Changes() && held.initial == initial) return held.value;
    const uint64_t value = SplitValue::Read(PrefKeys::MoneyCount1, PrefKeys::MoneyCount2, initial);
    if (store) held = {store, store->Changes(), initial, value};
    return value;
}

void MoneyService::SetMoney(uint64_t money) {
    SplitValue::Write(money, PrefKeys::MoneyCount1, PrefKeys::MoneyCount2);
    held.store = nullptr;  // read back once, with the store's new count
}

void MoneyService::AddMoney(uint64_t count) {
    const uint64_t balance = GetMoney();
    const uint64_t updated = SplitValue::SaturatingAdd(balance, count);
    SetMoney(updated);
    // Listeners run after the store holds the new balance, so GetMoney() inside sees it. They
    // hear the balance it really was (an add that saturated added less than `count`).
    if (UpdateMoney.HasListeners()) UpdateMoney.Invoke(balance, updated);
}

void MoneyService::SpendMoney(uint64_t count) {
    uint64_t balance = GetMoney();
    // The amounts are unsigned, so without the comparison an overdraft would wrap to a huge
    // balance; spending 50 out of 30 stores 0.
    uint64_t updated = count <= balance ? balance - count : 0;
    SetMoney(updated);
    if (UpdateMoney.HasListeners()) UpdateMoney.Invoke(updated + count, updated);
}

// ---- Amount text ----------------------------------------------------------------------------------
std::string MoneyService::AmountToString(uint64_t amount) {
    if (amount < 1000) return std::to_string(amount);
    // The row is picked from the undivided amount: 1250 misses M, reaches K and is divided to 1.25
    // before the letter is added.
    for (const Suffix& s : kSuffixes)
        if (amount >= s.threshold)
            return AmountText::TwoDecimals(double(amount) / double(s.threshold)) + s.letter;
    return std::to_string(amount);  // not reached: 1000 and up always has a row
}

std::string MoneyService::AmountToString(double amount) {
    for (const Suffix& s : kSuffixes)
        if (amount >= double(s.threshold))
            return AmountText::TwoDecimals(amount / double(s.threshold)) + s.letter;
    // Values below 1000, negative ones and a NaN match no row and get no letter.
    return AmountText::TwoDecimals(amount);
}

uint64_t MoneyService::AmountUnit(double amount) {
    for (const Suffix& s : kSuffixes)
        if (amount >= double(s.threshold)) return s.threshold;
    return 1;
}

std::string MoneyService::AmountToStringTrunicate(uint64_t amount) {
    if (amount < 1000) return std::to_string(amount);
    // Integer division drops the remainder, so 1999 gives 1K and 999999 gives 999K.
    for (const Suffix& s : kSuffixes)
        if (amount >= s.threshold) return std::to_string(amount / s.threshold) + s.letter;
    return std::to_string(amount);
}
