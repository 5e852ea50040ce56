// Money, prices and the split 64-bit values they are stored in.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/bits.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"
#include "game/economy/SplitValue.h"

#include "game_process.h"

namespace {

// Checks that a 64-bit amount survives being kept as two signed 32-bit preference values, and that
// balances and prices built on that storage behave at their limits. The fixture puts a memory
// store in use, publishes the configuration and builds both services, so a call on a service can
// be checked by its return value, by the raw keys it leaves and by the notifications it raises.
// Amounts with no stored keys come from the configuration, which the cases edit directly. Sums
// near the top stop at this constant instead of wrapping.
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// A memory store in use, the initial configuration published, and a scene with both services.
class Economy : public GameProcessTest {
protected:
    void SetUp() override {
        // The base goes first: its reset returns process-wide state to that of a fresh launch, so
        // a configuration published before it would be lost, and the services need the store it
        // puts in use.
        GameProcessTest::SetUp();
        data = std::make_shared<GameData>();
        data->Init();
        // Both services share one object, so destroying that object takes both away at once. The
        // test of published services relies on this.
        auto& services = scene.CreateObject("Services");
        money = &services.Add<MoneyService>();
        prices = &services.Add<PriceService>();
    }
    void TearDown() override {
        // Cleared here and not left to the member's destructor, which would run only after the
        // base has already reset the process state.
        scene.Clear();
        GameProcessTest::TearDown();
    }

    // Records every notification as (sum, updateSum).
    void Listen() {
        // The callback appends to the fixture's own list, so a test that calls this more than once
        // should clear that list between steps.
        listening = money->UpdateMoney.Subscribe(
            [this](uint64_t sum, uint64_t updateSum) { heard.emplace_back(sum, updateSum); });
    }

    std::shared_ptr<GameData> data;
    engine::Scene scene;
    // The scene owns both services. These pointers dangle once their object is destroyed or the
    // scene is cleared.
    MoneyService* money = nullptr;
    PriceService* prices = nullptr;
    std::vector<std::pair<uint64_t, uint64_t>> heard;
    engine::Subscription listening;
};

// ---- Split values -------------------------------------------------------------------------

TEST(SplitValue, UnsignedValuesSplitIntoSignedHalvesLowFirst) {
    struct Case {
        uint64_t value;
        int32_t low, high;
    };
    // The low half is the value modulo 2^32 read as signed: 5000000000 is 1 * 4294967296 +
    // 705032704, while 3000000000 is above the signed range and becomes 3000000000 - 4294967296 =
    // -1294967296 with a high half of 0.
    const Case cases[] = {
        {0, 0, 0},
        {5000000000ull, 705032704, 1},
        {3000000000ull, -1294967296, 0},
        {kMax, -1, -1},
        {0x80000000'00000000ull, 0, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        // Both start at a value no case expects, so a half that is left unwritten fails even where
        // the right answer is 0.
        int32_t a = 7, b = 7;
        SplitValue::Decombine(c.value, a, b);
        EXPECT_EQ(a, c.low) << c.value;
        EXPECT_EQ(b, c.high) << c.value;
        EXPECT_EQ(SplitValue::Combine(c.low, c.high), c.value);
    }
}

TEST(SplitValue, DoubleTimeStampKeepsItsBits) {
    int32_t a, b;
    SplitValue::DecombineDouble(63072000.0, a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1099830072);
    // A missing record reads as +0.0, not -0.0.
    EXPECT_EQ(engine::BitCast<uint64_t>(SplitValue::CombineDouble(0, 0)), 0u);
    // Bits are compared because -0.0 == 0.0 holds for doubles, so a lost sign would pass
    // unnoticed. The list also has a subnormal, 1e-310, and a fraction that fills the low half,
    // 1/3.
    for (double v : {63072000.0, -0.0, 1.0 / 3.0, 1e-310, 7.5e15}) {
        SplitValue::DecombineDouble(v, a, b);
        EXPECT_EQ(engine::BitCast<uint64_t>(SplitValue::CombineDouble(a, b)), engine::BitCast<uint64_t>(v))
            << v;
    }
}

// ---- Balance ----------------------------------------------------------------------------------

TEST_F(Economy, FirstRunReportsTheStartingBalanceWithoutStoringIt) {
    EXPECT_EQ(money->GetMoney(), 200u);
    EXPECT_FALSE(store.HasKey(PrefKeys::MoneyCount1));
    EXPECT_FALSE(store.HasKey(PrefKeys::MoneyCount2));

    // With no stored keys the balance is taken from the configuration at each call, so this edit
    // shows at once.
    data->initialMoneyAmount = 5000000000ull;  // a default that needs both halves
    EXPECT_EQ(money->GetMoney(), 5000000000ull);

    // With neither keys nor a published configuration the balance is 0, even though the fixture
    // still holds its data object.
    GameData::ResetDefault();
    EXPECT_EQ(money->GetMoney(), 0u);
}

TEST_F(Economy, AHighHalfAloneJoinsTheLowHalfOfTheDefault) {
    store.SetInt(PrefKeys::MoneyCount2, 3);
    // Each half falls back by itself: the missing low half comes from the default 200, the high
    // half is the stored 3, giving 12884902088.
    EXPECT_EQ(money->GetMoney(), 3ull * 4294967296ull + 200u);
}

TEST_F(Economy, LargeBalanceIsStoredInBothKeysAndReadBack) {
    money->SetMoney(5000000000ull);
    EXPECT_EQ(store.GetInt(PrefKeys::MoneyCount1), 705032704);
    EXPECT_EQ(store.GetInt(PrefKeys::MoneyCount2), 1);
    EXPECT_EQ(money->GetMoney(), 5000000000ull);
    EXPECT_TRUE(heard.empty());  // setting raises nothing

    // A fresh store over what was saved sees the same balance: nothing lives in the service.
    store.Save();
    // The second store shares only the backend with the first, so it can see just what the save
    // wrote there.
    engine::PrefStore relaunched(backend);
    GameStore::Use(&relaunched);
    EXPECT_EQ(money->GetMoney(), 5000000000ull);
    // The facade is given a pointer to a local store, so it must be pointed back before that local
    // goes out of scope.
    GameStore::Use(&store);
}

TEST_F(Economy, AddAndSpendSaturateAndNotifyWithTheCounterStart) {
    struct Case {
        const char* what;
        uint64_t start;
        bool add;
        uint64_t count;
        uint64_t stored, sum, updateSum;
    };
    // When adding, sum is the balance before the call, even if the result is capped. When
    // spending, sum is the new balance plus the amount asked for: 150 + 100 = 250, but spending 50
    // out of 30 leaves 0 and reports 50, not 30.
    const Case cases[] = {
        {"add nothing", 200, true, 0, 200, 200, 200},
        {"add", 200, true, 55, 255, 200, 255},
        {"add past the top", kMax - 5, true, 10, kMax, kMax - 5, kMax},  // the balance it was
        {"add exactly to the top", kMax - 10, true, 10, kMax, kMax - 10, kMax},
        {"spend", 250, false, 100, 150, 250, 150},
        {"spend everything", 250, false, 250, 0, 250, 0},
        {"spend more than there is", 30, false, 50, 0, 50, 0},
    };
    Listen();
    for (const Case& c : cases) {
        money->SetMoney(c.start);
        heard.clear();
        if (c.add)
            money->AddMoney(c.count);
        else
            money->SpendMoney(c.count);
        EXPECT_EQ(money->GetMoney(), c.stored) << c.what;
        ASSERT_EQ(heard.size(), 1u) << c.what;
        EXPECT_EQ(heard[0], std::make_pair(c.sum, c.updateSum)) << c.what;
    }
}

TEST_F(Economy, ListenersSeeTheNewBalanceAndListChangesApplyFromTheNextNotification) {
    std::vector<std::string> calls;
    // Declared ahead of the listeners because the first one captures them by reference and changes
    // them while a notification is running.
    engine::Subscription second, third, self;
    auto first = money->UpdateMoney.Subscribe([&](uint64_t, uint64_t updateSum) {
        calls.push_back("first saw " + std::to_string(money->GetMoney()) + "/" + std::to_string(updateSum));
        second.Unsubscribe();  // removed now: still hears this notification, none after it
        // Without this check the second notification would subscribe again. A listener added here
        // waits for the next notification, so the first round has no "third".
        if (!third.Active())
            third = money->UpdateMoney.Subscribe([&](uint64_t, uint64_t) { calls.push_back("third"); });
    });
    second = money->UpdateMoney.Subscribe([&](uint64_t, uint64_t) { calls.push_back("second"); });
    // A listener that leaves from inside its own call.
    self = money->UpdateMoney.Subscribe([&](uint64_t, uint64_t) {
        calls.push_back("self");
        self.Unsubscribe();
    });

    money->AddMoney(1);  // balance 201
    EXPECT_EQ(calls, (std::vector<std::string>{"first saw 201/201", "second", "self"}));
    calls.clear();
    money->SpendMoney(1);  // the one added during the last notification hears this one
    EXPECT_EQ(calls, (std::vector<std::string>{"first saw 200/200", "third"}));
    // The first and third remain; the other two left during the first notification.
    EXPECT_EQ(money->UpdateMoney.ListenerCount(), 2u);
}

TEST_F(Economy, DeveloperOperationsAddTheirAmountsAndNotify) {
    // Lambdas without captures convert to plain function pointers, which lets one table hold a
    // call to each operation.
    const std::pair<void (*)(MoneyService&), uint64_t> cases[] = {
        {[](MoneyService& m) { m.AddMoney100(); }, 100ull},
        {[](MoneyService& m) { m.AddMoney1K(); }, 1000ull},
        {[](MoneyService& m) { m.AddMoney10K(); }, 10000ull},
        {[](MoneyService& m) { m.AddMoney100K(); }, 100000ull},
        {[](MoneyService& m) { m.AddMoney1M(); }, 1000000ull},
        {[](MoneyService& m) { m.AddMoney10M(); }, 10000000ull},
        {[](MoneyService& m) { m.AddMoney100M(); }, 100000000ull},
        {[](MoneyService& m) { m.AddMoney1B(); }, 1000000000ull},
        {[](MoneyService& m) { m.AddMoney10B(); }, 10000000000ull},
        {[](MoneyService& m) { m.AddMoney100B(); }, 100000000000ull},
        {[](MoneyService& m) { m.AddMoney1T(); }, 1000000000000ull},
        {[](MoneyService& m) { m.AddMoney10T(); }, 10000000000000ull},
        {[](MoneyService& m) { m.AddMoney100T(); }, 100000000000000ull},
    };
    Listen();
    for (auto [op, amount] : cases) {
        // Starting from 7 each time keeps the amounts from piling up and shows that the operation
        // adds to the balance and does not replace it.
        money->SetMoney(7);
        heard.clear();
        op(*money);
        EXPECT_EQ(money->GetMoney(), 7 + amount);
        EXPECT_EQ(heard, (std::vector<std::pair<uint64_t, uint64_t>>{{7, 7 + amount}}));
    }
}

TEST_F(Economy, ARaiseAddsFactorTimesThePurchaseNumberAndSaturatesCountAndPrice) {
    struct Case {
        const char* what;
        bool counted;  // a count stored before
        int32_t count;
        uint64_t price, raised;
        int32_t countAfter;
    };
    // The raised price is price + 11 * (count + 1): the tenth purchase gives 595 + 11 * 10 = 705.
    // At INT32_MAX the purchase number still goes one higher, to 2147483648, so it must be
    // computed in a wider type, while the stored count stays at INT32_MAX.
    const Case cases[] = {
        {"the first purchase", false, 0, 100, 111, 1},
        {"the tenth", true, 9, 595, 705, 10},
        {"the last count", true, INT32_MAX - 1, 1000, 1000 + 11 * uint64_t(INT32_MAX), INT32_MAX},
        {"past the last count", true, INT32_MAX, 1000, 1000 + 11 * (uint64_t(INT32_MAX) + 1), INT32_MAX},
        {"a negative count counts as none", true, -7, 100, 111, 1},
        {"a price at the top", true, 3, kMax - 5, kMax, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiping the store lets the uncounted case really start without a count. The old price is
        // passed in as an argument, so it needs no stored keys.
        store.DeleteAll();
        if (c.counted) GameStore::WriteInt("Count", c.count);
        EXPECT_EQ(prices->RaisePrice(c.price, 11, "P1", "P2", "Count"), c.raised);
        EXPECT_EQ(prices->GetPrice("P1", "P2", PriceService::kAthlete), c.raised);
        EXPECT_EQ(GameStore::ReadInt("Count"), c.countAfter);
    }
}

TEST_F(Economy, ServicesPublishThemselvesAndLetGoWhenDestroyed) {
    EXPECT_EQ(MoneyService::Default(), money);
    EXPECT_EQ(PriceService::Default(), prices);

    auto& reloaded = scene.CreateObject("Services 2");
    MoneyService* newer = &reloaded.Add<MoneyService>();
    EXPECT_EQ(MoneyService::Default(), newer);

    // This also destroys the only price service, so its default becomes null while the newer money
    // service stays published. The fixture's two service pointers must not be used from here on.
    scene.DestroyNow(money->object());  // the older one going does not unpublish the newer
    EXPECT_EQ(MoneyService::Default(), newer);
    EXPECT_EQ(PriceService::Default(), nullptr);
    scene.DestroyNow(reloaded);
    EXPECT_EQ(MoneyService::Default(), nullptr);
}

// ---- Prices --------------------------------------------------------------------------------------

TEST_F(Economy, EachPriceKindStartsAtItsOwnFirstPrice) {
    // Three different amounts make a mix-up between kinds visible, and the last one needs both
    // halves. A kind outside 1 to 3 has no first price and reads as 0.
    data->initialGeneratorSpawnPrice = 100;
    data->Money.initialMoneyUpgradePrice = 300;
    data->Speed.initialTimeUpgradePrice = 5000000000ull;
    EXPECT_EQ(prices->GetPrice(PrefKeys::GeneratorPrice1, PrefKeys::GeneratorPrice2, 1), 100u);
    EXPECT_EQ(prices->GetPrice(PrefKeys::MoneyUpradePrice1, PrefKeys::MoneyUpradePrice2, 2), 300u);
    EXPECT_EQ(prices->GetPrice(PrefKeys::SpeedUpradePrice1, PrefKeys::SpeedUpradePrice2, 3), 5000000000ull);
    EXPECT_EQ(prices->GetPrice("A", "B", 4), 0u);
    EXPECT_EQ(prices->GetPrice("A", "B", 0), 0u);
    EXPECT_TRUE(store.All().empty());  // reading stores nothing

    GameData::ResetDefault();
    EXPECT_EQ(prices->GetPrice(PrefKeys::GeneratorPrice1, PrefKeys::GeneratorPrice2, 1), 0u);
}

TEST_F(Economy, PricesGrowByElevenTimesThePurchaseNumberEachOnItsOwnKeys) {
    // What every buyer does: the k-th purchase raises its price by 11 * k.
    auto buy = [&](const char* k1, const char* k2, const char* countKey, int kind) {
        // A count never stored reads as 0, so the first purchase adds 11 * 1.
        int n = store.GetInt(countKey);
        prices->AddPrice(11ull * uint64_t(n + 1), k1, k2, kind);
        store.SetInt(countKey, n + 1);
        return prices->GetPrice(k1, k2, kind);
    };
    std::vector<uint64_t> athlete;
    for (int i = 0; i < 5; ++i)
        athlete.push_back(
            buy(PrefKeys::GeneratorPrice1, PrefKeys::GeneratorPrice2, PrefKeys::GeneratorPriceNum, 1));
    // After k purchases the price is 100 + 11 * k * (k + 1) / 2, so the fifth gives 100 + 11 * 15
    // = 265.
    EXPECT_EQ(athlete, (std::vector<uint64_t>{111, 133, 166, 210, 265}));

    // The other two are untouched by athlete purchases and follow the same curve.
    EXPECT_EQ(prices->GetPrice(PrefKeys::MoneyUpradePrice1, PrefKeys::MoneyUpradePrice2, 2), 100u);
    uint64_t speed = 0;
    for (int k = 1; k <= 100; ++k)
        speed = buy(PrefKeys::SpeedUpradePrice1, PrefKeys::SpeedUpradePrice2, PrefKeys::SpeedPriceNum, 3);
    // The same sum for k = 100: 100 + 11 * 5050 = 55650.
    EXPECT_EQ(speed, 100u + 11u * 100u * 101u / 2u);
    EXPECT_EQ(prices->GetPrice(PrefKeys::GeneratorPrice1, PrefKeys::GeneratorPrice2, 1), 265u);
}

TEST_F(Economy, PriceSetAndSaturatingAdd) {
    // Nothing is stored yet, so the addition starts from the first price of kind 1: 100 + 11 =
    // 111.
    prices->AddPrice(11, PrefKeys::GeneratorPrice1, PrefKeys::GeneratorPrice2, 1);
    EXPECT_EQ(store.GetInt(PrefKeys::GeneratorPrice1), 111);
    EXPECT_EQ(store.GetInt(PrefKeys::GeneratorPrice2), 0);

    // kMax - 3 has all bits set but the lowest two, so its halves read as -4 and -1.
    prices->SetPrice(kMax - 3, "P1", "P2");
    EXPECT_EQ(store.GetInt("P1"), -4);
    EXPECT_EQ(store.GetInt("P2"), -1);
    prices->AddPrice(3, "P1", "P2", 1);
    EXPECT_EQ(prices->GetPrice("P1", "P2", 1), kMax);
    // The price already stands at the top. Plain unsigned addition would wrap it round to 999.
    prices->AddPrice(1000, "P1", "P2", 1);
    EXPECT_EQ(prices->GetPrice("P1", "P2", 1), kMax);
}

TEST(GameStoreFacade, WithoutAStoreItRefusesRatherThanDroppingProgress) {
    // A plain test without the fixture, so no store is put in use behind it. Both reading and
    // writing must throw here, as a silent default would look like an empty save.
    GameStore::Use(nullptr);
    EXPECT_THROW(GameStore::WriteInt("MoneyCount1", 1), std::logic_error);
    EXPECT_THROW(GameStore::ReadInt("MoneyCount1"), std::logic_error);
}

}  // namespace
