#pragma once
// Every tuning value of the game: starting money, first prices, athlete output, device
// capacities, charge intervals, upgrade steps and the tables indexed by car level.
// Nothing writes these at run time; readers go through GameData::Default().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/economy/DataHolder.h"

class GameData : public DataHolder {
public:
    // ---- Description records -------------------------------------------------------
    // Output of one athlete type at every charge tick.
    struct GeneratorDescription {
        int32_t GeneratorLevel = 0;
        double EnergyGenerate = 0;
        uint64_t MoneyGenerate = 10;
        bool operator==(const GeneratorDescription&) const = default;
    };
    // One device (car) type.
    struct DeviceDescription {
        uint64_t Capacity = 0;
        float TransitionDuration = 0;
        uint64_t Income = 1;  // charge moved per transfer step
        uint64_t Money = 0;
        int32_t CarLevelUpgradeCount = 5;
        bool operator==(const DeviceDescription&) const = default;
    };
    struct ChargerDescription {
        double ProfitPerChargeUnit = 0;
        bool operator==(const ChargerDescription&) const = default;
    };
    struct MoneyUpgradeDiscription {
        float initialMoneyMultiplier = 1.0f;
        float MoneyMultiplierCount = 0.05f;
        uint64_t initialMoneyUpgradePrice = 100;
        bool operator==(const MoneyUpgradeDiscription&) const = default;
    };
    struct SpeedUpgradeDiscription {
        float TimeCount = 0.05f;
        uint64_t initialTimeUpgradePrice = 100;
        bool operator==(const SpeedUpgradeDiscription&) const = default;
    };
    // Money the board earns while the game is away: only for an absence of at least
    // MinSeconds, and never for more than MaxSeconds of it.
    struct OfflineEarningsDescription {
        int32_t MinSeconds = 60;
        int32_t MaxSeconds = 7200;
        bool operator==(const OfflineEarningsDescription&) const = default;
    };

    // ---- Publishing ------------------------------------------------------------------
    // The GameData whose Init() ran last; null until then.
    static GameData* Default() { return default_.get(); }
    void Init() override;
    // Forgets the published asset (tests and tools that need "no configuration").
    static void ResetDefault() { default_.reset(); }
    // Every field equal (a configuration read two ways reads the same).
    bool operator==(const GameData&) const = default;

    // ---- Fields, in declared order ----------------------------------------------------
    uint64_t initialMoneyAmount = 200;
    uint64_t initialGeneratorSpawnPrice = 100;
    int32_t bonusLevel = 5;
    bool useBonusLevel = false;
    int32_t MaxLevel = 6;
    float BaseChargeTime = 3.0f;
    float ClickChargeTime = 1.5f;
    float MinimumClickChargeTime = 0.5f;
    float WiresSphearSpeed = 1.0f;
    bool useCameraAngles = false;
    bool DisableTutorial = false;
    bool debugGiveAll = false;
    bool showPromoCursor = false;
    bool showPromoHand = false;
    bool SkipTutorial = false;
    engine::Color UIColor{0, 0, 0, 0};
    float loadTime = 1.0f;
    std::vector<std::string> CollectionsNames;
    // The name each location greets the player with when the game moves there, by location
    // level ("SUNSET PARK").
    std::vector<std::string> LocationsNames;
    // Template names (engine::Templates), indexed by car level.
    std::vector<std::string> DevicesTemplates;
    std::vector<std::string> AnimationsDevices;
    std::vector<std::string> ClearDevices;
    std::vector<int32_t> LastCollectionCarLevel;
    std::vector<GeneratorDescription> Generators;
    std::vector<DeviceDescription> Devices;
    std::vector<ChargerDescription> Chargers;
    MoneyUpgradeDiscription Money;
    SpeedUpgradeDiscription Speed;
    OfflineEarningsDescription OfflineEarnings;
    // What each locked line's sign asks, from line 1 on (line 0 is open from the start); a
    // file that leaves them out keeps the prices the signs had before they were authored here.
    std::vector<uint64_t> LinePrices{750, 5000};

private:
    static inline std::shared_ptr<GameData> default_;
};
