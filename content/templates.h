#pragma once
// The names of the templates content registers, how many athlete levels, car levels and
// locations there are (counted from their look tables), and the few measures of the first
// location that other templates and tests need to agree on.
#include <string>

#include "content/look/car_styles.h"
#include "content/look/palette.h"
#include "engine/core/math.h"

namespace content {

// ---- Template names ------------------------------------------------------------------------------
inline constexpr const char* kGameScene = "game";
inline constexpr const char* kFirstLocation = "level_location_0";
inline constexpr const char* kCollectionRoom = "level_collection";
inline constexpr const char* kCollectionShelf = "collection_shelf";
inline constexpr const char* kEnergySphere = "energy_sphere";
inline constexpr const char* kWireSegment = "wire_segment";
inline constexpr int kAthleteLevels = look::kAthleteLookCount;
inline constexpr int kCarLevels = look::kCarStyleCount;
// "athlete_1" ... "athlete_<kAthleteLevels>".
inline std::string AthleteTemplate(int level) { return "athlete_" + std::to_string(level); }
// The entry of GameData's Generators an athlete of `level` earns from (its GeneratorType).
inline int AthleteGeneratorType(int level) { return level - 1; }
// "car_0" ... : the device placed on the charger; "car_model_N": the same car for shelves
// and the reveal, without the device.
inline std::string CarTemplate(int level) { return "car_" + std::to_string(level); }
inline std::string CarModelTemplate(int level) { return "car_model_" + std::to_string(level); }
// The entry of GameData's Devices the car of `level` reads (its DeviceType).
inline int CarDeviceType(int level) { return level; }
// "level_location_0" ...
inline std::string LocationTemplate(int index) { return "level_location_" + std::to_string(index); }
inline constexpr int kLocations = look::kLocationCount;

// ---- Athletes ----------------------------------------------------------------------------------------
// A little larger per level.
inline float AthleteScale(int level) { return 1.0f + 0.07f * float(level - 1); }
// The pointer and merge trigger of every athlete, in its own space (feet at the origin).
inline constexpr engine::Vec3 kAthleteTriggerCenter{0, 0.6f, 0};
inline constexpr float kAthleteTriggerRadius = 0.55f;
// How far an income popup rises over its athlete before it fades.
inline constexpr float kPopupRise = 0.45f;

// ---- The board of a location -----------------------------------------------------------------------------
inline constexpr int kLines = 3;
inline constexpr int kSeatsPerLine = 4;
inline constexpr float kSeatSpacing = 1.4f;  // along x
inline constexpr float kLineSpacing = 2.1f;  // along z, line 0 nearest the camera
// The prices of the signs that unlock lines 1 and 2 are GameData's LinePrices.

}  // namespace content
