#pragma once
// What the board earns while the game is away. When the game comes back from a recorded
// pause (a resume, or a start after the app was paused or closed), the time away turns
// into money owed: the board's base income per second times the seconds away, for whole
// seconds, at most MaxSeconds of them, and only for an absence of at least MinSeconds once
// the tutorial is over (GameData's OfflineEarnings). A clock that went backwards pays
// nothing.
//
// The money owed is stored together with the end of the pause record, in one save, so an
// absence is owed exactly once: a process killed before the player collects offers it again
// at the next start, one killed after collecting offers nothing (Collect saves as well).
#include <cstdint>

class PoolContainer;

class OfflineEarnings {
public:
    // Money the athletes on the board earn in a second of plain play: each one's income
    // times the stored income multiplier, once per base charge interval (no tap boost).
    static double BaseIncomePerSecond(const PoolContainer& pool);
    // The same for the board as last saved: for a level without a board of its own (the
    // collection room), which saved the board it replaced.
    static double StoredIncomePerSecond();

    // The money an absence of `secondsAway` pays at `incomePerSecond`.
    static uint64_t Earned(double incomePerSecond, double secondsAway);

    // The game is back after `secondsAway` with `pool`'s board (null: the saved board): adds
    // what it earned to the money owed and saves the store.
    static void Returned(double secondsAway, const PoolContainer* pool);

    // Money earned while away and not collected yet.
    static uint64_t Owed();
    // Pays what is owed into the balance (saturating), clears it and saves the store.
    // Returns the amount paid (0 without a money service: nothing is paid or cleared).
    static uint64_t Collect();
};
