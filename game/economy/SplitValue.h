#pragma once
// A 64-bit value kept in two 32-bit integer keys, low half first. Money and prices store
// unsigned amounts this way; the pause time stamp stores the bits of a double.
#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/bits.h"

namespace SplitValue {

// ---- Codecs ------------------------------------------------------------------------------
// Two 32-bit halves (low a, high b) joined into one unsigned value.
constexpr uint64_t Combine(int32_t a, int32_t b) {
    return (uint64_t(uint32_t(b)) << 32) | uint64_t(uint32_t(a));
}
// The inverse: the low and high 32 bits, each read as a signed int.
constexpr void Decombine(uint64_t c, int32_t& a, int32_t& b) {
    a = int32_t(uint32_t(c & 0xFFFFFFFFu));
    b = int32_t(uint32_t(c >> 32));
}
// The same for the IEEE-754 bits of a double.
inline double CombineDouble(int32_t a, int32_t b) {
    return engine::BitCast<double>(Combine(a, b));
}
inline void DecombineDouble(double c, int32_t& a, int32_t& b) {
    Decombine(engine::BitCast<uint64_t>(c), a, b);
}

// ---- Arithmetic on stored amounts ------------------------------------------------------------
// a + b, stopping at the largest 64-bit amount.
constexpr uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// ---- Store access (through GameStore): the only code that touches the halves -------------
// Reads both keys, each falling back to its half of `defaultValue` when absent.
uint64_t Read(std::string_view first, std::string_view second, uint64_t defaultValue);
// Writes the low half under `first`, then the high half under `second`.
void Write(uint64_t value, std::string_view first, std::string_view second);
// The same for a double's bits (0.0 while the keys are absent).
double ReadDouble(std::string_view first, std::string_view second);
void WriteDouble(double value, std::string_view first, std::string_view second);

}  // namespace SplitValue
