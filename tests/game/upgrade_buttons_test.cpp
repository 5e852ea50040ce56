// The charge-speed and income upgrades: first values, prices, float steps, the floor, the
// look of an unaffordable button, and what a purchase writes.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "charging_fixture.h"
#include "engine/core/log.h"

namespace charging_test {
namespace {

using Upgrades = ChargingGame;

// Worked out from the stored keys on each call, so a test that needs the price paid has to take it
// before the press; afterwards this already gives the next one.
uint64_t SpeedPrice() {
    return PriceService::StoredPrice(PrefKeys::SpeedUpradePrice1, PrefKeys::SpeedUpradePrice2, PriceService::kSpeedUpgrade);
}
uint64_t IncomePrice() {
    return PriceService::StoredPrice(PrefKeys::MoneyUpradePrice1, PrefKeys::MoneyUpradePrice2, PriceService::kIncomeUpgrade);
}

// No button is pressed here, so the interval of 1.5 and the multiplier of 1 read from the store
// were put there by Build itself.
TEST_F(Upgrades, FirstRunShowsTheFirstPricesAndStoresTheFirstValues) {
    Build();
    EXPECT_EQ(speed->Text->text, "$100");
    EXPECT_EQ(income->Text->text, "$100");
    EXPECT_FLOAT_EQ(Float(PrefKeys::WalkerSpeedTime), 1.5f);
    EXPECT_FLOAT_EQ(Float(PrefKeys::MoneyMultiplier), 1.0f);
    EXPECT_FLOAT_EQ(speed->MaxMinusTime(), 0.5f);
}

TEST_F(Upgrades, SpeedStepsInFloatsDownToTheFloorAndThenSaysMaxAndTakesNoMoney) {
    Build();
    // Ample for the whole run: the 21 prices, from $100 up to $2410, add up to $19,040.
    money->SetMoney(1'000'000);
    float expected = 1.5f;
    for (int k = 1; k <= 21; ++k) {
        SCOPED_TRACE(k);
        const uint64_t balance = money->GetMoney();
        const uint64_t price = SpeedPrice();
        // Checked before each press, so the pass with k = 21 also requires that 20 purchases have
        // not yet reached the maximum.
        EXPECT_FALSE(speed->IsMax());
        speed->PressButton();
        EXPECT_EQ(money->GetMoney(), balance - price);
        EXPECT_EQ(Int(PrefKeys::SpeedPriceNum), k);
        // Repeats the subtraction one step at a time in float because the comparison below is
        // exact; 1.5f - k * 0.05f would round differently.
        expected = expected - 0.05f;
        EXPECT_EQ(Float(PrefKeys::WalkerSpeedTime), expected);
        // Twenty steps of 0.05 from 1.5 would give exactly 0.5 on paper, but the accumulated
        // rounding leaves the value just above the floor. That is why a 21st purchase still goes
        // through and lands near 0.45.
        if (k == 20) EXPECT_NEAR(Float(PrefKeys::WalkerSpeedTime), 0.50000036f, 2e-8f);
        if (k == 21) EXPECT_NEAR(Float(PrefKeys::WalkerSpeedTime), 0.45000035f, 2e-8f);
    }
    // Reading the sounds also empties the list, so the later check for no sounds covers just the
    // three presses at the maximum.
    EXPECT_EQ(Sounds(), std::vector<std::string>(21, "Buy"));
    // The 21st went below the floor: the button says so, and a press changes nothing at all,
    // the balance least of all.
    EXPECT_TRUE(speed->IsMax());
    EXPECT_EQ(speed->Text->text, "MAX");
    const uint64_t balance = money->GetMoney(), price = SpeedPrice();
    for (int press = 0; press < 3; ++press) speed->PressButton();
    EXPECT_EQ(money->GetMoney(), balance);
    EXPECT_EQ(SpeedPrice(), price);
    EXPECT_EQ(Int(PrefKeys::SpeedPriceNum), 21);
    EXPECT_NEAR(Float(PrefKeys::WalkerSpeedTime), 0.45000035f, 2e-8f);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(speed->Text->text, "MAX");
    // Never dimmed or red for want of money: there is nothing left to buy.
    money->SetMoney(0);
    // The button's look follows the balance when a frame runs, so one has to pass between setting
    // the money and checking alpha and colour.
    Frames(1);
    EXPECT_FLOAT_EQ(speedButton->Get<engine::UiGroup>()->alpha, 1.0f);
    EXPECT_NE(speed->Text->GetColor(), (engine::Color{1, 0, 0, 1}));
}

// MAX comes from the stored interval, so a relaunch at the floor shows it at once.
TEST_F(Upgrades, AStoredIntervalAtOrBelowTheFloorShowsMaxFromTheStart) {
    // Exactly 0.5 already counts as the maximum, while 0.50000036, the value left by twenty
    // purchases, does not.
    const struct {
        float interval;
        bool max;
    } cases[] = {{0.5f, true}, {0.45000035f, true}, {0.50000036f, false}, {1.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        store.DeleteAll();
        // Written before Build, since the label and IsMax are checked straight after it and must
        // reflect the stored interval.
        GameStore::WriteFloat(PrefKeys::WalkerSpeedTime, c.interval);
        Build();
        EXPECT_EQ(speed->IsMax(), c.max);
        EXPECT_EQ(speed->Text->text, c.max ? "MAX" : "$100");
        money->SetMoney(1000);
        speed->PressButton();
        // Below the maximum the press costs the first price, 1000 - 100 = 900; at the maximum the
        // balance stays whole.
        EXPECT_EQ(money->GetMoney(), c.max ? 1000u : 900u);
        // Empties the scene so that the next case builds its own buttons from its own stored
        // interval.
        scene.Clear();
    }
}

TEST_F(Upgrades, IncomeStepsInFloatsWithoutLimit) {
    Build();
    money->SetMoney(1'000'000);
    // The counts are running totals, not increments: the loop buys 1, then 1 more, then 3 more.
    const std::vector<std::pair<int, float>> after = {{1, 1.04999995f}, {2, 1.0999999f}, {5, 1.24999976f}};
    int bought = 0;
    for (auto [count, value] : after) {
        while (bought < count) {
            income->PressButton();
            ++bought;
        }
        EXPECT_NEAR(Float(PrefKeys::MoneyMultiplier), value, 1e-7f) << count << " purchases";
    }
    // Adds step by step as the purchases do, because the check is exact: five float additions end
    // at 1.24999976, whereas 1.0f + 5 * 0.05f gives 1.25.
    float expected = 1.0f;
    for (int k = 0; k < 5; ++k) expected = expected + 0.05f;
    EXPECT_EQ(Float(PrefKeys::MoneyMultiplier), expected);
    EXPECT_EQ(Int(PrefKeys::MoneyPriceNum), 5);
}

// An income purchase says what it did over the board, and the popup goes again.
TEST_F(Upgrades, AnIncomePurchaseShowsItsStepAsAPopupThatRisesAndHides) {
    Build();
    engine::SceneObject& obj = scene.CreateObject("IncomePopup", moneyButton->Parent());
    obj.Add<engine::RectNode>().SetAnchoredPosition({300, -500});
    obj.Add<engine::UiGroup>();
    auto& popup = obj.Add<UpgradeEffectPopup>();
    popup.Text = &obj.Add<engine::UiText>();
    // Hidden before the first press, so that being active later can only come from a purchase.
    obj.SetActive(false);
    income->Popup = &popup;

    // One short of the first price of 100.
    money->SetMoney(99);
    income->PressButton();
    EXPECT_FALSE(obj.ActiveInScene()) << "no purchase, no popup";
    money->SetMoney(1000);
    income->PressButton();
    ASSERT_TRUE(obj.ActiveInScene());
    EXPECT_EQ(popup.Text->text, "+5%");
    // Partway through the animation: the popup is higher than its start at y = -500 and has not
    // moved sideways.
    Frames(30);
    const engine::Vec2 half = obj.Get<engine::RectNode>()->AnchoredPosition();
    EXPECT_GT(half.y, -500.0f);
    EXPECT_EQ(half.x, 300.0f);
    Frames(60);
    EXPECT_FALSE(obj.ActiveInScene());
    // The second purchase costs 111 out of the remaining 900, so it succeeds and must show the
    // popup again.
    income->PressButton();
    EXPECT_TRUE(obj.ActiveInScene());
    EXPECT_EQ(obj.Get<engine::RectNode>()->AnchoredPosition(), (engine::Vec2{300, -500})) << "starts from its place again";

    // The step is a fraction shown as a percentage, with a decimal only where it is needed: 0.025
    // gives +2.5%, 0.1 gives +10%.
    const std::pair<float, const char*> steps[] = {{0.05f, "+5%"}, {0.1f, "+10%"}, {0.025f, "+2.5%"}, {1.0f, "+100%"}};
    for (auto [step, text] : steps) EXPECT_EQ(UpgradeMoney::EffectText(step), text);
}

TEST_F(Upgrades, PricesGrowByElevenTimesThePurchaseNumberEachOnItsOwn) {
    Build();
    money->SetMoney(1'000'000);
    // Purchase n adds 11 * n to the price: 100 + 11 = 111, + 22 = 133, + 33 = 166, + 44 = 210. The
    // fifth adds 55, hence the $265 at the end.
    const std::vector<uint64_t> prices = {100, 111, 133, 166, 210};
    for (size_t k = 0; k < prices.size(); ++k) {
        EXPECT_EQ(SpeedPrice(), prices[k]);
        EXPECT_EQ(speed->Text->text, "$" + std::to_string(prices[k]));
        speed->PressButton();
    }
    // Untouched by the speed purchases: the income and athlete prices.
    EXPECT_EQ(IncomePrice(), 100u);
    EXPECT_EQ(PriceService::StoredPrice(PrefKeys::GeneratorPrice1, PrefKeys::GeneratorPrice2, PriceService::kAthlete), 100u);
    for (size_t k = 0; k < prices.size(); ++k) {
        EXPECT_EQ(IncomePrice(), prices[k]);
        income->PressButton();
    }
    EXPECT_EQ(income->Text->text, "$265");
}

TEST_F(Upgrades, APressOneShortOfThePriceOnlyRewritesThePriceText) {
    Build();
    money->SetMoney(99);
    // A marker text: seeing the price afterwards proves that even a refused press writes the
    // label.
    speed->Text->text = "stale";
    income->Text->text = "stale";
    // Discards whatever was recorded so far, so the check below sees the two refused presses
    // alone.
    Sounds();
    speed->PressButton();
    income->PressButton();
    EXPECT_EQ(money->GetMoney(), 99u);
    EXPECT_EQ(speed->Text->text, "$100");
    EXPECT_EQ(income->Text->text, "$100");
    EXPECT_TRUE(Sounds().empty());
    // The count key must be absent, not merely zero: a refused press writes no count.
    EXPECT_FALSE(GameStore::Has(PrefKeys::SpeedPriceNum));
    EXPECT_FALSE(GameStore::Has(PrefKeys::MoneyPriceNum));
    EXPECT_FLOAT_EQ(Float(PrefKeys::WalkerSpeedTime), 1.5f);
    EXPECT_FLOAT_EQ(Float(PrefKeys::MoneyMultiplier), 1.0f);
}

TEST_F(Upgrades, UnaffordableButtonsDimAndShowTheirPriceInRed) {
    Build();
    engine::UiGroup& speedGroup = *speedButton->Get<engine::UiGroup>();
    engine::UiGroup& incomeGroup = *moneyButton->Get<engine::UiGroup>();
    const engine::Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    struct Case {
        uint64_t balance;
        float alpha;
        engine::Color colour;
    };
    // 99 and 100 sit on either side of the price, and a balance equal to the price is enough.
    // Going on to 0 shows that a lit button dims again.
    for (const Case& c : {Case{99, 0.7f, red}, Case{100, 1.0f, white}, Case{0, 0.7f, red}}) {
        SCOPED_TRACE(c.balance);
        money->SetMoney(c.balance);
        Frames(1);
        for (engine::UiGroup* g : {&speedGroup, &incomeGroup}) EXPECT_FLOAT_EQ(g->alpha, c.alpha);
        EXPECT_EQ(speed->Text->GetColor(), c.colour);
        EXPECT_EQ(income->Text->GetColor(), c.colour);
    }
    // Dimmed, a button is still pressable: the click reaches the handler.
    money->SetMoney(50);
    Frames(1);
    EXPECT_TRUE(speedButton->Get<engine::Button>()->IsInteractable());
}

TEST_F(Upgrades, APurchaseSavesTheBoardAndTheNewValuesTakeEffectWhereTheyAreRead) {
    Build();
    Place(2, 1);  // in memory only, until the next board save
    EXPECT_FALSE(GameStore::Has(PrefKeys::GeneratorExists(0, 1)));
    money->SetMoney(1000);
    income->PressButton();
    EXPECT_EQ(Int(PrefKeys::GeneratorExists(0, 1)), 1);
    EXPECT_EQ(Int(PrefKeys::GeneratorLevel(0, 1)), 2);

    // The next tick pays the level-2 income (20) times the new multiplier, truncated.
    const uint64_t before = money->GetMoney();
    ASSERT_TRUE(FramesUntil([&] { return money->GetMoney() != before; }, 3.5f));
    // The multiplier is the float 1.04999995, so the product is 20.999999 and the cast cuts it to
    // 20, not 21. The expected value must go through the same float sum to match.
    EXPECT_EQ(money->GetMoney() - before, uint64_t(20.0 * double(1.0f + 0.05f)));

    // The speed upgrade's interval is the one the next tap puts in force.
    speed->PressButton();
    // The charger's time is checked only after this tap, since the purchase alone is not what
    // applies the new interval: 1.5 - 0.05 = 1.45.
    TapAt({270, 480});
    EXPECT_FLOAT_EQ(charger->time, 1.45f);
}

TEST_F(Upgrades, PurchaseCountsStopAtTheirLargestValueAndBuyingGoesOn) {
    Build();
    // Large enough for prices that grow by about 24 billion a press.
    money->SetMoney(std::numeric_limits<uint64_t>::max() / 2);
    struct Buyer {
        const char* what;
        const char* count;
        uint64_t (*price)();
        std::function<void()> press;
    };
    const Buyer buyers[] = {
        {"speed", PrefKeys::SpeedPriceNum, SpeedPrice, [&] { speed->PressButton(); }},
        {"income", PrefKeys::MoneyPriceNum, IncomePrice, [&] { income->PressButton(); }},
    };
    for (const Buyer& b : buyers) {
        SCOPED_TRACE(b.what);
        // Set after Build, so the press has to take the count from the store. The first press
        // brings it to INT32_MAX and the next two must leave it there.
        GameStore::WriteInt(b.count, INT32_MAX - 1);
        for (int press = 0; press < 3; ++press) {
            const uint64_t balance = money->GetMoney(), price = b.price();
            b.press();
            EXPECT_EQ(money->GetMoney(), balance - price) << "press " << press;
            EXPECT_EQ(Int(b.count), INT32_MAX) << "press " << press;
            // The 2^31-1-th purchase and those after it each raise the price by a step of ~11 * 2^31.
            EXPECT_EQ(b.price(), price + 11 * (uint64_t(INT32_MAX) + (press > 0 ? 1 : 0))) << "press " << press;
        }
    }
}

TEST_F(Upgrades, StoredValuesOutOfRangeAreReplacedByTheFirstValuesWithOneWarning) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float multiplier, interval;
        int warnings;
    };
    // An interval of 0.001 is far below the floor yet still valid, so the fourth case warns about
    // the multiplier alone.
    const Case cases[] = {
        {inf, -1.0f, 2}, {-0.5f, inf, 2}, {nan, nan, 2}, {-inf, 1e-3f, 1}, {2.5f, 0.8f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.multiplier << " / " << c.interval);
        store.DeleteAll();
        GameStore::WriteFloat(PrefKeys::MoneyMultiplier, c.multiplier);
        GameStore::WriteFloat(PrefKeys::WalkerSpeedTime, c.interval);
        // Starts capturing before Build so that warnings given while the stored values are first
        // read are counted too.
        engine::LogCapture log;
        Build();
        // Several frames run so that a warning repeated on each of them would break the exact
        // count.
        Frames(10);
        // A multiplier of zero is accepted but an interval of zero is not; infinities and NaN fail
        // for both.
        const bool goodMultiplier = std::isfinite(c.multiplier) && c.multiplier >= 0;
        const bool goodInterval = std::isfinite(c.interval) && c.interval > 0;
        EXPECT_EQ(Float(PrefKeys::MoneyMultiplier), goodMultiplier ? c.multiplier : 1.0f);
        EXPECT_EQ(Float(PrefKeys::WalkerSpeedTime), goodInterval ? c.interval : 1.5f);
        int warnings = 0;
        // Each matching line adds one, the comparison's bool counting as 0 or 1.
        for (const std::string& line : log.Lines()) warnings += line.find("out of range") != std::string::npos;
        EXPECT_EQ(warnings, c.warnings);
        scene.Clear();
    }
}

}  // namespace
}  // namespace charging_test
