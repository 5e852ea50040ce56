/*
 * Moves 64-bit amounts and doubles between memory and pairs of 32-bit GameStore keys; the double
 * versions pass their bits through the integer ones.
 */
#include "game/economy/SplitValue.h"

#include "game/economy/GameStore.h"

namespace SplitValue {

uint64_t Read(std::string_view first, std::string_view second, uint64_t defaultValue) {
    int32_t lowDefault, highDefault;
    Decombine(defaultValue, lowDefault, highDefault);
    // The halves fall back separately: with default 5000000000 (low 705032704, high 1) and just
    // the low key stored, as 7, the result is 4294967303.
    int32_t low = GameStore::ReadInt(first, lowDefault);
    int32_t high = GameStore::ReadInt(second, highDefault);
    return Combine(low, high);
}

void Write(uint64_t value, std::string_view first, std::string_view second) {
    int32_t low, high;
    Decombine(value, low, high);
    GameStore::WriteInt(first, low);
    GameStore::WriteInt(second, high);
}

double ReadDouble(std::string_view first, std::string_view second) {
    return engine::BitCast<double>(Read(first, second, 0));
}

void WriteDouble(double value, std::string_view first, std::string_view second) {
    Write(engine::BitCast<uint64_t>(value), first, second);
}

}  // namespace SplitValue
