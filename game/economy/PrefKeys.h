#pragma once
// Every preference-store key the game reads or writes. Keys are case-sensitive; numbered
// keys write the number in plain decimal (Generator_Line_10, Collection_3_Pos).
#include <charconv>
#include <string>
#include <string_view>

namespace PrefKeys {

// A numbered key written into a buffer of its own: the checkpoint writes every seat's keys
// and must not allocate to name them.
class KeyText {
public:
    KeyText& operator<<(std::string_view part) {
        for (char c : part)
            if (size_ < sizeof(text_)) text_[size_++] = c;
        return *this;
    }
    KeyText& operator<<(int number) {
        auto [end, ec] = std::to_chars(text_ + size_, text_ + sizeof(text_), number);
        if (ec == std::errc()) size_ = size_t(end - text_);
        return *this;
    }
    std::string_view view() const { return {text_, size_}; }
    std::string str() const { return std::string(view()); }

private:
    char text_[48];
    size_t size_ = 0;
};

// ---- Economy ---------------------------------------------------------------------------
inline constexpr const char* MoneyCount1 = "MoneyCount1";  // balance, low 32 bits
inline constexpr const char* MoneyCount2 = "MoneyCount2";  // balance, high 32 bits
inline constexpr const char* GeneratorPrice1 = "GeneratorPrice1";
inline constexpr const char* GeneratorPrice2 = "GeneratorPrice2";
inline constexpr const char* GeneratorPriceNum = "GeneratorPriceNum";
inline constexpr const char* SpeedUpradePrice1 = "SpeedUpradePrice1";
inline constexpr const char* SpeedUpradePrice2 = "SpeedUpradePrice2";
inline constexpr const char* SpeedPriceNum = "SpeedPriceNum";
inline constexpr const char* MoneyUpradePrice1 = "MoneyUpradePrice1";
inline constexpr const char* MoneyUpradePrice2 = "MoneyUpradePrice2";
inline constexpr const char* MoneyPriceNum = "MoneyPriceNum";
inline constexpr const char* MoneyMultiplier = "MoneyMultiplier";  // float; 0.0 = not yet set
inline constexpr const char* WalkerSpeedTime = "WalkerSpeedTime";  // float seconds; 0.0 = not yet set

// ---- Board (line i, seat j, both from 0) -------------------------------------------------
inline KeyText GeneratorLineText(int line) { return KeyText() << "Generator_Line_" << line; }
inline KeyText GeneratorExistsText(int line, int seat) {
    return KeyText() << "Generator_" << line << "_" << seat << "_Exists";
}
inline KeyText GeneratorLevelText(int line, int seat) {
    return KeyText() << "Generator_" << line << "_" << seat << "_Level";
}
inline std::string GeneratorLine(int line) { return GeneratorLineText(line).str(); }
inline std::string GeneratorExists(int line, int seat) { return GeneratorExistsText(line, seat).str(); }
inline std::string GeneratorLevel(int line, int seat) { return GeneratorLevelText(line, seat).str(); }

// ---- Pause record ----------------------------------------------------------------------------
inline constexpr const char* WasPaused = "WasPaused";
inline constexpr const char* PauseTime1 = "PauseTime1";  // time stamp (double), low 32 bits
inline constexpr const char* PauseTime2 = "PauseTime2";  // time stamp (double), high 32 bits
// The same stamp in whole milliseconds (split 64-bit, signed); ours, so that an absence is
// measured exactly whatever the clock read before. Read in place of the double when present.
inline constexpr const char* PauseMillis1 = "PauseMillis1";
inline constexpr const char* PauseMillis2 = "PauseMillis2";

// ---- Cars, locations and collections ---------------------------------------------------------
inline constexpr const char* CarLevel = "CarLevel";
inline constexpr const char* CarLevelCount = "CarLevelCount";
inline constexpr const char* LocationLevel = "LocationLevel";
inline KeyText CollectionText(int shelf) { return KeyText() << "Collection_" << shelf; }
inline KeyText CollectionPosText(int shelf) { return KeyText() << "Collection_" << shelf << "_Pos"; }
inline std::string Collection(int shelf) { return CollectionText(shelf).str(); }
inline std::string CollectionPos(int shelf) { return CollectionPosText(shelf).str(); }
// Car level + 1 of a car revealed but not yet on its shelf (0: none); ours, so that a run
// that ends in between offers the car again instead of losing it.
inline constexpr const char* PendingNewCar = "PendingNewCar";
// Charge of the car on the charger (split 64-bit, like the balance); ours, kept with the board
// so that a relaunch shows the car as it was. Cleared when the car is sent: the next car, and
// the level that a claim or a new location brings, start empty.
inline constexpr const char* DeviceCharge1 = "DeviceCharge1";
inline constexpr const char* DeviceCharge2 = "DeviceCharge2";

// ---- Levels ------------------------------------------------------------------------------------
inline constexpr const char* LastLevelIndex = "LastLevelIndex";
inline constexpr const char* LastBonusIndex = "LastBonusIndex";
inline constexpr const char* IsBonus = "IsBonus";
inline constexpr const char* CurrentLevelCount = "CurrentLevelCount";
inline constexpr const char* CurrentBonusCount = "CurrentBonusCount";
inline constexpr const char* DifficultyCounter = "DifficultyCounter";

// ---- Tutorial ------------------------------------------------------------------------------------
inline constexpr const char* Tutorial = "Tutorial";
inline constexpr const char* TutorialStage = "TutorialStage";

// ---- Money earned while away (split 64-bit, like the balance) ---------------------------------
inline constexpr const char* IdleMoney1 = "IdleMoney1";
inline constexpr const char* IdleMoney2 = "IdleMoney2";

// ---- Settings (1 on, 0 off; absent is on) ----------------------------------------------------------
inline constexpr const char* SoundOn = "SoundOn";
inline constexpr const char* MusicOn = "MusicOn";
inline constexpr const char* VibrationOn = "VibrationOn";

}  // namespace PrefKeys
