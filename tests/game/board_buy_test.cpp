// The buy button: price text, dimming, the purchase steps, price growth and the tutorial
// steps tied to the first purchases.
#include <limits>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/board/BuyWalker.h"

namespace board_test {
namespace {

class BoardBuy : public BoardTest {
protected:
    void BuildWithButton() {
        Build();
        auto& obj = scene->CreateObject("BuyButton");
        group = &obj.Add<engine::UiGroup>();
        auto& label = scene->CreateObject("BuyPrice", &obj);
        text = &label.Add<engine::UiText>();
        button = &obj.Add<BuyWalker>();
        button->Text = text;
        Frames(1);
    }
    // Empties the board so the next purchase has a seat, keeping the price and balance.
    void ClearBoard() {
        while (!pools->MergedObjs.empty()) {
            MergedObj& m = *pools->MergedObjs.front();
            pools->ReturnElement(m, m.WalkerLevel);
        }
    }
    uint64_t StoredPrice() { return PriceService::StoredPrice("GeneratorPrice1", "GeneratorPrice2", 1); }

    engine::UiGroup* group = nullptr;
    engine::UiText* text = nullptr;
    BuyWalker* button = nullptr;
};

TEST_F(BoardBuy, FirstPurchasePlacesALevelOneAthleteAndRaisesThePrice) {
    BuildWithButton();
    EXPECT_EQ(text->text, "$100");
    const uint64_t before = Money();
    ASSERT_GE(before, 100u);
    Sounds();
    button->PressButton();
    EXPECT_EQ(Money(), before - 100);
    ASSERT_NE(At(0, 0), nullptr);
    EXPECT_EQ(At(0, 0)->WalkerLevel, 1);
    EXPECT_FALSE(Seat(0, 0).isEmpty);
    EXPECT_TRUE(At(0, 0)->SpawnParticle->IsPlaying());
    EXPECT_EQ(Int("GeneratorPriceNum"), 1);
    EXPECT_EQ(StoredPrice(), 111u);
    EXPECT_EQ(text->text, "$111");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Buy"});
    // The purchase saved the board.
    EXPECT_EQ(Int(PrefKeys::GeneratorLine(0)), 1);
    EXPECT_EQ(Int(PrefKeys::GeneratorExists(0, 0)), 1);
    EXPECT_EQ(Int(PrefKeys::GeneratorLevel(0, 0)), 1);
}

TEST_F(BoardBuy, TheCountStopsAtItsLargestValueAndBuyingGoesOn) {
    BuildWithButton();
    SetMoney(std::numeric_limits<uint64_t>::max() / 2);
    GameStore::WriteInt(PrefKeys::GeneratorPriceNum, INT32_MAX);
    for (int press = 0; press < 2; ++press) {
        const uint64_t price = StoredPrice();
        button->PressButton();
        EXPECT_EQ(Int(PrefKeys::GeneratorPriceNum), INT32_MAX);
        EXPECT_EQ(StoredPrice(), price + 11 * (uint64_t(INT32_MAX) + 1));
        EXPECT_EQ(pools->MergedObjs.size(), size_t(press + 1));
    }
}

TEST_F(BoardBuy, ThePriceGrowsByElevenTimesThePurchaseNumber) {
    BuildWithButton();
    SetMoney(1'000'000);
    const std::vector<uint64_t> expected{100, 111, 133, 166, 210, 265, 331};
    std::vector<uint64_t> seen;
    uint64_t spent = 0;
    for (int k = 0; k < 20; ++k) {
        if (k < int(expected.size())) seen.push_back(StoredPrice());
        spent += StoredPrice();
        if (k == 10) EXPECT_EQ(StoredPrice(), 705u);
        button->PressButton();
        ClearBoard();
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(StoredPrice(), 2410u);
    EXPECT_EQ(Int("GeneratorPriceNum"), 20);
    EXPECT_EQ(Money(), 1'000'000u - spent) << "each purchase spends the price it tested";
}

TEST_F(BoardBuy, APressBuysOnlyWithTheMoneyAndAFreeSeat) {
    BuildWithButton();
    // Exactly the price: it buys and leaves nothing.
    SetMoney(100);
    button->PressButton();
    EXPECT_EQ(Money(), 0u);
    EXPECT_EQ(pools->MergedObjs.size(), 1u);

    // Short: nothing but the price text is rewritten.
    text->text = "stale";
    Sounds();
    button->PressButton();
    EXPECT_EQ(text->text, "$111");
    EXPECT_EQ(pools->MergedObjs.size(), 1u);
    EXPECT_EQ(StoredPrice(), 111u);
    EXPECT_TRUE(Sounds().empty());

    // A full board with money to spare: nothing spent, nothing played, price unchanged.
    for (int j = 1; j < shape.seats; ++j) Place(1, 0, j);
    SetMoney(5000);
    button->PressButton();
    EXPECT_EQ(Money(), 5000u);
    EXPECT_EQ(StoredPrice(), 111u);
    EXPECT_EQ(Int("GeneratorPriceNum"), 1);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(BoardBuy, TheButtonDimsForMoneyFirstThenForAFullBoard) {
    BuildWithButton();
    const engine::Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    struct Case {
        const char* what;
        uint64_t money;
        bool full;
        float alpha;
        engine::Color colour;
    };
    const Case cases[] = {
        {"affordable, free seat", 100, false, 1.0f, white},
        {"short, free seat", 99, false, 0.7f, red},
        {"affordable, full", 100, true, 0.7f, white},
        {"short, full", 99, true, 0.7f, red},
    };
    for (const Case& c : cases) {
        const bool isFull = board->GetFreeCell() == nullptr;
        if (c.full && !isFull)
            for (int j = 0; j < shape.seats; ++j) Place(1, 0, j);
        SetMoney(c.money);
        Frames(1);
        EXPECT_FLOAT_EQ(group->alpha, c.alpha) << c.what;
        EXPECT_EQ(text->color, c.colour) << c.what;
    }
    // Dimming is only a look: a dimmed button still takes the press and decides itself.
    EXPECT_TRUE(button->enabled());
}

TEST_F(BoardBuy, TheFirstTwoPurchasesAdvanceTheTutorial) {
    BuildWithButton();
    SetMoney(10'000);
    ASSERT_EQ(Int(PrefKeys::Tutorial), 0);

    button->PressButton();  // the buy lesson ends
    EXPECT_EQ(Tutorial::BuyNum, 1);
    EXPECT_TRUE(tutorial->isBuyAvailable);
    EXPECT_FALSE(tutorial->isMergeAvailabe);
    Frames(1);  // affordable with a free seat: the tap lesson ends, once
    EXPECT_FALSE(tutorial->isBuyAvailable);

    button->PressButton();  // the second buy lesson ends
    EXPECT_EQ(Tutorial::BuyNum, 2);
    EXPECT_TRUE(tutorial->isMergeAvailabe);
    EXPECT_FALSE(tutorial->isBuyAvailable);

    tutorial->isMergeAvailabe = false;
    button->PressButton();  // later purchases change nothing
    EXPECT_EQ(Tutorial::BuyNum, 2);
    EXPECT_FALSE(tutorial->isMergeAvailabe);
    EXPECT_FALSE(tutorial->isBuyAvailable);
}

TEST_F(BoardBuy, AfterTheTutorialPurchasesLeaveItAlone) {
    GameStore::WriteInt(PrefKeys::Tutorial, 1);
    BuildWithButton();
    SetMoney(10'000);
    button->PressButton();
    button->PressButton();
    EXPECT_EQ(pools->MergedObjs.size(), 2u);
    EXPECT_EQ(Tutorial::BuyNum, 0);
    EXPECT_FALSE(tutorial->isBuyAvailable);
    EXPECT_FALSE(tutorial->isMergeAvailabe);
    // Nor does the frame poll look at the flag.
    tutorial->isBuyAvailable = true;
    Frames(1);
    EXPECT_TRUE(tutorial->isBuyAvailable);
}

}  // namespace
}  // namespace board_test
