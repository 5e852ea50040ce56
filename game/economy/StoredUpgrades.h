#pragma once
// The two values the upgrades buy, as every reader takes them from the preference store:
// the income multiplier ("MoneyMultiplier") and the boosted tap interval ("WalkerSpeedTime").
// A value not yet set (0) is set to the configuration's first value. A stored value out of
// its range cannot be played with (an infinite multiplier fills the balance in one tick, a
// negative interval charges every frame), so it is replaced by the first value too, with
// one warning; the store then holds a good value and nothing warns again.
class StoredUpgrades {
public:
    // Finite and not negative; else GameData's Money.initialMoneyMultiplier.
    static float Multiplier();
    // Finite and above 0; else GameData's ClickChargeTime.
    static float TapInterval();
};
