/*
 * Draws every value from one global 64-bit state that each draw advances, so a seed repeats a run
 * only if the calls come in the same order.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
uint64_t g_state = 0x9E3779B97F4A7C15ull;
}

void Random::Seed(uint64_t seed) { g_state = seed ? seed : 0x9E3779B97F4A7C15ull; }

// splitmix64: tiny, fast and good enough for a game.
uint64_t Random::Next() {
    uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Range(3, 7) takes a remainder of 0..3 and returns 3..6. Widening to 64 bits keeps hi - lo
    // from overflowing.
    return lo + int(Next() % uint64_t(int64_t(hi) - lo));
}

// Keeps the top 24 bits, which a float holds exactly; dividing by 2^24 - 1 makes 1 reachable.
float Random::Value() { return float(Next() >> 40) / float((1ull << 24) - 1); }
float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace engine
