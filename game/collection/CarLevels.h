#pragma once
// The stored car level can stand one past the last car (the last car level's quota is met and
// the dealer keeps bringing the last car). Everything that shows or reports a car by its
// level takes it through here, so no table is indexed past its end.
#include <cstddef>
#include <cstdint>

#include "game/economy/GameData.h"

namespace CarLevels {

// `level` brought into 0 .. count - 1 (0 for an empty table: callers check against count).
inline size_t Clamp(int32_t level, size_t count) {
    if (level <= 0 || count == 0) return 0;
    return size_t(level) < count ? size_t(level) : count - 1;
}

// The level number analytics hears for a car level: counted from 1, never past the last car.
inline int32_t ReportedLevel(int32_t level) {
    const GameData* data = GameData::Default();
    const size_t count = data ? data->DevicesTemplates.size() : 0;
    return count == 0 ? (level < 0 ? 0 : level) + 1 : int32_t(Clamp(level, count)) + 1;
}

}  // namespace CarLevels
