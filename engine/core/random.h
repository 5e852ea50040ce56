#pragma once
// The game's one source of random numbers: seeded, so tests and scripts repeat exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static uint64_t Next();
};

}  // namespace engine
