// The charger: the charge tick, the transfer routine and its waits, devices filling up, and the
// car and location progression written to the store.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "charge_fixture.h"
#include "game/economy/PrefKeys.h"

namespace {

using charge_test::ChargeScene;

// ---- Transfer -----------------------------------------------------------------------------------

class ChargerTransfer : public ChargeScene {};

TEST_F(ChargerTransfer, FillsByIncrementsClampsAtCapacityAndCompletesOnTheNextStep) {
    // Capacity 25, increment 10, and enough energy for three steps.
    Build();
    charger->energyCount = 30;

    struct Seen {
        uint64_t charge;
        double energy;
    };
    std::vector<Seen> seen;
    uint64_t last = device->CurrentCharge;
    bool chargingShown = false;
    for (int frame = 0; frame < 120 && !charger->EndCharging; ++frame) {
        Step();
        if (device->CurrentCharge != last) {
            last = device->CurrentCharge;
            seen.push_back({last, charger->energyCount});
            chargingShown = chargingShown || device->anim->GetBool("Charging");
        }
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].charge, 10u);
    EXPECT_EQ(seen[1].charge, 20u);
    EXPECT_EQ(seen[2].charge, 25u);  // the third step accepts 5 ...
    EXPECT_DOUBLE_EQ(seen[0].energy, 20.0);
    EXPECT_DOUBLE_EQ(seen[1].energy, 10.0);
    EXPECT_DOUBLE_EQ(seen[2].energy, 0.0);  // ... but costs a whole increment
    EXPECT_TRUE(chargingShown);

    // One pulse of the display for the whole run: it waits for its animation's end.
    EXPECT_TRUE(chargingText->IsTriggerSet("isPulse"));
    EXPECT_FALSE(charger->isChargingTextAnimEnd);

    ASSERT_TRUE(charger->EndCharging);
    EXPECT_FALSE(device->AcceptsCharge);
    EXPECT_TRUE(chargingText->IsTriggerSet("ChargingStartEnd"));
    EXPECT_TRUE(charger->isNewCar);
    EXPECT_EQ(charger->carLevelCounter, 1);
    // Counted, but stored only with the send: until then the store keeps the full car.
    EXPECT_FALSE(GameStore::Has(PrefKeys::CarLevelCount));
    EXPECT_EQ(charger->KeptCharge(), 25u);
    charger->CarSent();
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevelCount), 1);
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::PendingNewCar), 1);
    EXPECT_EQ(charger->KeptCharge(), 0u);

    // Once nothing is charged any more, the device stops showing it.
    Step(2);
    EXPECT_FALSE(device->anim->GetBool("Charging"));
}

TEST_F(ChargerTransfer, ShortEnergyMovesNothingAndShowsNoPulse) {
    Build();
    charger->energyCount = 9.5;  // below the increment of 10
    Step(120);
    EXPECT_EQ(device->CurrentCharge, 0u);
    EXPECT_DOUBLE_EQ(charger->energyCount, 9.5);
    EXPECT_FALSE(chargingText->IsTriggerSet("isPulse"));
    EXPECT_TRUE(charger->isChargingTextAnimEnd);
}

TEST_F(ChargerTransfer, CompleteStateMovesNothingIntoANewDevice) {
    // The next device is in place but the charge-end routine has not re-enabled charging.
    Build();
    charger->EndCharging = true;
    charger->energyCount = 500;
    Step(120);
    EXPECT_EQ(device->CurrentCharge, 0u);
    EXPECT_DOUBLE_EQ(charger->energyCount, 500.0);
    EXPECT_FALSE(GameStore::Has(PrefKeys::CarLevelCount));  // and no second completion

    charger->EndCharging = false;
    Step(2);
    EXPECT_EQ(device->CurrentCharge, 10u);
}

TEST_F(ChargerTransfer, AddEnergyChargesOnlyDevicesThatAcceptAndChargesOnlyForThem) {
    Build();
    auto& other = scene.CreateObject("Second car").Add<Device>();
    charger->AttachedDevices.emplace_back(other);

    struct Case {
        bool firstAccepts, secondAccepts;
        uint64_t firstCharge, secondCharge;
        double energyLeft;
    };
    const Case cases[] = {
        {true, false, 10, 0, 90},
        {false, true, 0, 10, 90},
        {true, true, 10, 10, 80},
        {false, false, 0, 0, 100},
    };
    for (const Case& c : cases) {
        device->CurrentCharge = 0;
        other.CurrentCharge = 0;
        device->AcceptsCharge = c.firstAccepts;
        other.AcceptsCharge = c.secondAccepts;
        charger->energyCount = 100;
        charger->AddEnergy();
        EXPECT_EQ(device->CurrentCharge, c.firstCharge);
        EXPECT_EQ(other.CurrentCharge, c.secondCharge);
        EXPECT_DOUBLE_EQ(charger->energyCount, c.energyLeft);
    }
}

TEST_F(ChargerTransfer, AnEmptySlotIsSkippedUntilADeviceIsPlaced) {
    // A level without a device (or whose device was destroyed) must not bring the game down;
    // the routine keeps running and charges the device that comes next.
    Build();
    charger->AttachedDevices.clear();
    charger->energyCount = 50;
    Step(30);
    charger->AttachedDevices.emplace_back(nullptr);
    Step(30);
    EXPECT_DOUBLE_EQ(charger->energyCount, 50.0);

    charger->AttachedDevices[0] = device;
    Step(30);
    EXPECT_GT(device->CurrentCharge, 0u);
    EXPECT_LT(charger->energyCount, 50.0);
}

class DeviceReceiveEnergy : public GameProcessTest {};

TEST_F(DeviceReceiveEnergy, AcceptsWhatFitsBelowItsCapacity) {
    auto data = std::make_shared<GameData>();
    data->Devices = {GameData::DeviceDescription{100, 1, 10, 0, 5}};
    data->Init();
    engine::Scene scene;
    Device& d = scene.CreateObject("Car").Add<Device>();

    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    struct Case {
        uint64_t before, amount;
        uint64_t after;
        double accepted;
    };
    const Case cases[] = {
        {0, 10, 10, 10},     {95, 10, 100, 5},  {100, 10, 100, 0}, {0, 0, 0, 0},
        {0, kMax, 100, 100},  // no sum wraps around
        {130, 10, 100, 0},   // authored above its capacity: trimmed, accepts nothing
    };
    for (const Case& c : cases) {
        d.CurrentCharge = c.before;
        EXPECT_DOUBLE_EQ(d.ReceiveEnergy(c.amount), c.accepted) << c.before << " + " << c.amount;
        EXPECT_EQ(d.CurrentCharge, c.after);
        EXPECT_EQ(d.WasChargedThisFrame(), c.accepted != 0);
    }
    scene.Clear();
}

// ---- Wait between steps -------------------------------------------------------------------------

struct WaitCase {
    double energy;
    float wait;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << "energy " << c.energy << " -> wait " << c.wait; }

class ChargerStepWait : public ChargeScene, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(ChargerStepWait, FollowsTheEnergyStoredAtTheStartOfTheStep) {
    // Increment 1, so the first step barely changes the store; the time between the first
    // and the second step is the wait chosen from the energy the run started with.
    data->Devices[0] = GameData::DeviceDescription{1000, 1, 1, 0, 5};
    Build();
    charger->energyCount = GetParam().energy;
    constexpr float dt = 0.005f;
    Step(1, dt);
    ASSERT_EQ(device->CurrentCharge, 1u);
    const double first = scene.time().time;
    while (device->CurrentCharge < 2 && scene.time().time < first + 1.0) Step(1, dt);
    ASSERT_EQ(device->CurrentCharge, 2u);
    EXPECT_NEAR(scene.time().time - first, GetParam().wait, dt * 1.01);
}

INSTANTIATE_TEST_SUITE_P(StrictThresholds, ChargerStepWait,
                         ::testing::Values(WaitCase{250.0, 0.05f}, WaitCase{100.5, 0.05f}, WaitCase{100.0, 0.1f},
                                           WaitCase{10.5, 0.1f}, WaitCase{10.0, 0.2f}, WaitCase{3.0, 0.2f}));

// ---- Charge tick ----------------------------------------------------------------------------------

class ChargeTick : public ChargeScene {
protected:
    // Frames (from 1) in which the athlete on the board earned, over `frames` frames of `dt`.
    std::vector<int> TickFrames(int frames, float dt) {
        std::vector<int> ticks;
        uint64_t balance = money->GetMoney();
        for (int f = 1; f <= frames; ++f) {
            Step(1, dt);
            if (money->GetMoney() != balance) ticks.push_back(f);
            balance = money->GetMoney();
        }
        return ticks;
    }
};

TEST_F(ChargeTick, AtMostOneTickPerFrameAndTheRemainderIsDropped) {
    struct Case {
        float interval, dt;
        int frames;
        std::vector<int> ticks;
    };
    const Case cases[] = {
        // 0.6 s reaches the 0.5 s interval; the 0.1 s beyond it is not carried over.
        {0.5f, 0.2f, 9, {3, 6, 9}},
        // A frame three times the interval still ticks once.
        {0.1f, 0.3f, 4, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        data->BaseChargeTime = c.interval;
        Build();
        Place(1, 0, 0);
        EXPECT_EQ(TickFrames(c.frames, c.dt), c.ticks) << "interval " << c.interval << ", frame " << c.dt;
        scene.Clear();
    }
}

TEST_F(ChargeTick, AShorterIntervalCountsAgainstTheTimeAlreadyAccumulated) {
    Build();  // 3 s between ticks
    Place(1, 0, 0);
    EXPECT_TRUE(TickFrames(20, 0.1f).empty());  // 2 s accumulated
    charger->time = 1.5f;                       // a tap
    EXPECT_EQ(TickFrames(3, 0.1f), (std::vector<int>{1}));
}

TEST_F(ChargeTick, FirstFrameSetsTheIntervalAndTheMissingMultiplier) {
    data->BaseChargeTime = 2.5f;
    data->Money.initialMoneyMultiplier = 1.25f;
    Build();
    charger->time = 99;
    Step();
    EXPECT_FLOAT_EQ(charger->time, 2.5f);
    EXPECT_FLOAT_EQ(GameStore::ReadFloat(PrefKeys::MoneyMultiplier), 1.25f);

    // A bought multiplier is kept.
    scene.Clear();
    GameStore::WriteFloat(PrefKeys::MoneyMultiplier, 1.75f);
    Build();
    Step();
    EXPECT_FLOAT_EQ(GameStore::ReadFloat(PrefKeys::MoneyMultiplier), 1.75f);
}

// ---- Progression ----------------------------------------------------------------------------------

class Progression : public ChargeScene {
protected:
    // Ten car levels with a quota of five; location 0 ends with car level 4, location 1 (the
    // last) with car level 9.
    void SetUp() override {
        ChargeScene::SetUp();
        data->DevicesTemplates.assign(10, "car");
        data->Devices.assign(10, GameData::DeviceDescription{25, 1.0f, 10, 0, 5});
        data->LastCollectionCarLevel = {4, 9};
    }

    struct After {
        bool isNewCar, isChangeLevel;
    };
    // Fills slot 0, lets the routine notice, sends the car and takes the flags the way the
    // charge-complete control does before the next device comes.
    After Complete() {
        device->CurrentCharge = device->Capacity();
        for (int f = 0; f < 30 && !charger->EndCharging; ++f) Step();
        EXPECT_TRUE(charger->EndCharging);
        charger->CarSent();
        After after{charger->isNewCar, charger->isChangeLevel};
        charger->isNewCar = charger->isChangeLevel = false;
        charger->EndCharging = false;
        device->CurrentCharge = 0;
        device->AcceptsCharge = true;
        return after;
    }
};

TEST_F(Progression, QuotasRaiseTheCarLevelAndTheLastCarOfALocationMovesOn) {
    Build();
    Step();
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("completion " + std::to_string(n));
        After after = Complete();
        EXPECT_EQ(after.isNewCar, (n - 1) % 5 == 0);
        EXPECT_EQ(after.isChangeLevel, n == 25);  // the fifth car of level 4; not at level 9
        EXPECT_EQ(charger->CarLevel, n / 5);
        EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevel), n / 5);
        EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevelCount), n % 5);
        EXPECT_EQ(GameStore::ReadInt(PrefKeys::LocationLevel), n >= 25 ? 1 : 0);
        EXPECT_EQ(charger->LocationLevel, n >= 25 ? 1 : 0);
    }
    // Past the last template nothing changes any more.
    After after = Complete();
    EXPECT_FALSE(after.isNewCar);
    EXPECT_EQ(charger->CarLevel, 10);
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevelCount), 0);
}

TEST_F(Progression, ARestartResumesTheStoredCount) {
    GameStore::WriteInt(PrefKeys::CarLevel, 2);
    GameStore::WriteInt(PrefKeys::CarLevelCount, 3);
    Build();
    Step();
    EXPECT_EQ(charger->CarLevel, 2);
    EXPECT_FALSE(Complete().isNewCar);
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevelCount), 4);
    Complete();
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevel), 3);
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevelCount), 0);
}

TEST_F(Progression, StoredCountsOutsideTheirRangeNeitherWrapNorReveal) {
    // The largest int counts as a quota met (no wrap to a negative count); a negative one is
    // taken as none, as an absent key is, so its next car is the first of the level.
    struct Case {
        int stored;
        bool isNewCar;
        int carLevelAfter, countAfter;
    };
    for (const Case& c : {Case{INT32_MAX, false, 3, 0}, Case{-7, true, 2, 1}}) {
        SCOPED_TRACE(c.stored);
        GameStore::EraseAll();
        GameStore::WriteInt(PrefKeys::CarLevel, 2);
        GameStore::WriteInt(PrefKeys::CarLevelCount, c.stored);
        Build();
        Step();
        EXPECT_EQ(Complete().isNewCar, c.isNewCar);
        EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevel), c.carLevelAfter);
        EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevelCount), c.countAfter);
        scene.Clear();
    }
}

TEST_F(Progression, StoredLevelsOutsideTheTablesChangeNothing) {
    // Levels read from an edited or foreign store must not index past the configuration.
    struct Case {
        int carLevel, locationLevel;
        int carLevelAfter, countAfter, locationAfter;
    };
    const Case cases[] = {
        {-1, 0, -1, 0, 0},  // no such car level: no progression at all
        {4, 7, 4, 1, 7},    // no such location: the car count goes on, the location stays
    };
    for (const Case& c : cases) {
        GameStore::EraseAll();
        GameStore::WriteInt(PrefKeys::CarLevel, c.carLevel);
        GameStore::WriteInt(PrefKeys::LocationLevel, c.locationLevel);
        Build();
        Step();
        After after = Complete();
        EXPECT_FALSE(after.isChangeLevel);
        EXPECT_EQ(charger->CarLevel, c.carLevelAfter);
        EXPECT_EQ(GameStore::ReadInt(PrefKeys::CarLevelCount), c.countAfter);
        EXPECT_EQ(charger->LocationLevel, c.locationAfter);
        scene.Clear();
    }
}

}  // namespace
