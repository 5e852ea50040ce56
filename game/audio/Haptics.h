#pragma once
// Short vibrations that answer the player's big moments (on a phone whose browser has a
// motor), while the player's vibration switch is on. A pulse is a few hundredths of a second:
// felt, never a buzz.
namespace Haptics {

inline constexpr int kPurchase = 15;  // an athlete, a line or an upgrade bought
inline constexpr int kMerge = 25;
inline constexpr int kCarFull = 30;
inline constexpr int kClaim = 40;

void Pulse(int milliseconds);

}  // namespace Haptics
