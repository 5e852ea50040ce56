#pragma once
// The player's money balance. It has no field: it lives in the preference store as a split
// 64-bit value and every read goes there. This is the one place that adds to or takes from
// it, and every change is announced through UpdateMoney so counters can roll the figure.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class MoneyService : public engine::Component {
public:
    // sum: the figure a counter starts rolling from; updateSum: the balance after the change.
    using OnMoneyChanged = engine::Event<uint64_t /*sum*/, uint64_t /*updateSum*/>;

    // The instance created last (null when none lives).
    static MoneyService* Default() { return default_; }

    // ---- Balance ---------------------------------------------------------------------
    // The stored balance; GameData's initialMoneyAmount while nothing is stored.
    uint64_t GetMoney() const { return StoredMoney(); }
    // The same read without an instance (tools, the driver's dump).
    static uint64_t StoredMoney();
    // Stores the balance without telling anyone.
    void SetMoney(uint64_t money);
    // Adds, saturating at the largest 64-bit amount; stores; notifies.
    void AddMoney(uint64_t count);
    // Takes away, stopping at 0; stores; notifies.
    void SpendMoney(uint64_t count);

    OnMoneyChanged UpdateMoney;

    // ---- Amount text -------------------------------------------------------------------
    // Suffix notation (K, M, B, T, Q, S) with up to two decimals; plain digits below 1000.
    static std::string AmountToString(uint64_t amount);
    // The same for amounts with fractions; below 1000 the value itself with two decimals.
    static std::string AmountToString(double amount);
    // The divisor that text uses for the amount: its suffix's threshold, 1 below 1000.
    static uint64_t AmountUnit(double amount);
    // Suffix notation with the quotient truncated to a whole number.
    static std::string AmountToStringTrunicate(uint64_t amount);

    // ---- Developer menu ---------------------------------------------------------------------
    void AddMoney100() { AddMoney(100ull); }
    void AddMoney1K() { AddMoney(1'000ull); }
    void AddMoney10K() { AddMoney(10'000ull); }
    void AddMoney100K() { AddMoney(100'000ull); }
    void AddMoney1M() { AddMoney(1'000'000ull); }
    void AddMoney10M() { AddMoney(10'000'000ull); }
    void AddMoney100M() { AddMoney(100'000'000ull); }
    void AddMoney1B() { AddMoney(1'000'000'000ull); }
    void AddMoney10B() { AddMoney(10'000'000'000ull); }
    void AddMoney100B() { AddMoney(100'000'000'000ull); }
    void AddMoney1T() { AddMoney(1'000'000'000'000ull); }
    void AddMoney10T() { AddMoney(10'000'000'000'000ull); }
    void AddMoney100T() { AddMoney(100'000'000'000'000ull); }

private:
    void OnCreate() override;
    void OnDestroyed() override;


    static inline MoneyService* default_ = nullptr;
};
