#pragma once
// The local date and time the game reads (the pause record, time away), in whole
// milliseconds in 64-bit integers. A double's step grows with its size, so after a clock that
// once stood far off an absence came out rounded or as nothing; integers measure it exactly,
// and every sum and difference saturates at the ends of the range instead of wrapping.
//
// The scale is the local calendar read as if it were UTC: differences between two local
// dates come out the way the local clock reads them.
#include <cstdint>
#include <functional>

namespace engine::WallClock {

// Milliseconds since 1970-01-01 00:00 on that scale. Tests and the driver replace it; unset,
// the system's clock is read.
inline std::function<int64_t()> Local;
int64_t SystemLocal();
// Local() if set, else SystemLocal().
int64_t Now();

// a + b and a - b, stopping at the largest and smallest value.
int64_t Add(int64_t a, int64_t b);
int64_t Sub(int64_t a, int64_t b);
// Seconds to milliseconds, rounded, saturating; NaN is 0.
int64_t FromSeconds(double seconds);

}  // namespace engine::WallClock
