#pragma once
// The sound packs the game plays, each key spelt once: code names a pack through these, so a
// misspelt key does not compile, and content makes one pack for each (its effects table and
// the soundtrack). A new sound is a key here, its making in content/sounds/effects.cpp and
// one line of that file's table.
namespace SoundKeys {

inline constexpr const char* Buy = "Buy";
inline constexpr const char* Click = "Click";
inline constexpr const char* Select = "Select";
inline constexpr const char* Slap = "Slap";
inline constexpr const char* CoinDing = "CoinDing";
inline constexpr const char* NewCar = "NewCar";
inline constexpr const char* Firework = "Firework";
inline constexpr const char* ShelfComplete = "ShelfComplete";
inline constexpr const char* NewLocation = "NewLocation";
inline constexpr const char* Merge = "Merge";
inline constexpr const char* CarFull = "CarFull";
inline constexpr const char* Upgrade = "Upgrade";
inline constexpr const char* Unlock = "Unlock";
inline constexpr const char* No = "No";
inline constexpr const char* Soundtrack = "Soundtrack";

}  // namespace SoundKeys
