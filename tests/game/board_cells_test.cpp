// Lines, seats and the unlock signs: which seat is the next free one, what unlocking a
// line does, and when a sign can be bought.
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/render/text_label.h"

namespace board_test {
namespace {

class BoardCells : public BoardTest {};

// Fills the next free seat with a level-1 athlete the way a purchase does.
void Buy(CellManager& board) { board.AddNewGenerator(); }

TEST_F(BoardCells, FreeSeatsFillLineZeroInSeatOrderThenNone) {
    Build();
    for (int i = 0; i < shape.lines; ++i)
        for (int j = 0; j < shape.seats; ++j) EXPECT_EQ(Seat(i, j).isAvailable, i == 0) << i << "-" << j;
    for (int j = 0; j < shape.seats; ++j) {
        ASSERT_EQ(board->GetFreeCell(), &Seat(0, j));
        Buy(*board);
        EXPECT_FALSE(Seat(0, j).isEmpty);
        ASSERT_NE(At(0, j), nullptr);
        EXPECT_EQ(At(0, j)->WalkerLevel, 1);
    }
    EXPECT_EQ(board->GetFreeCell(), nullptr);
    Buy(*board);  // a full board takes nothing
    EXPECT_EQ(pools->MergedObjs.size(), size_t(shape.seats));
}

TEST_F(BoardCells, LowerLinesAndLowerSeatsComeFirst) {
    Build();
    Buy(*board);
    Buy(*board);
    board->ActiveAvailableLine(1);
    EXPECT_TRUE(board->CellsLineAvailable[1]);
    for (int j = 0; j < shape.seats; ++j) {
        EXPECT_TRUE(Seat(1, j).isAvailable);
        EXPECT_TRUE(Seat(1, j).isEmpty);
    }
    EXPECT_EQ(board->GetFreeCell(), &Seat(0, 2));
    Buy(*board);
    Buy(*board);
    EXPECT_EQ(board->GetFreeCell(), &Seat(1, 0));

    // A seat freed in line 0 is found before any seat of line 1.
    MergedObj* gone = At(0, 1);
    pools->ReturnElement(*gone, 1);
    EXPECT_EQ(At(0, 1), nullptr);
    EXPECT_TRUE(Seat(0, 1).object().ActiveSelf());
    EXPECT_EQ(board->GetFreeCell(), &Seat(0, 1));

    // A line whose entry is false is not searched, whatever its seats say.
    board->CellsLineAvailable[1] = false;
    Buy(*board);
    EXPECT_EQ(board->GetFreeCell(), nullptr);
}

TEST_F(BoardCells, UnlockingALineTwiceKeepsItsAthletes) {
    Build();
    board->ActiveAvailableLine(1);
    Place(2, 1, 0);
    board->ActiveAvailableLine(1);
    EXPECT_FALSE(Seat(1, 0).isEmpty);
    EXPECT_EQ(At(1, 0)->WalkerLevel, 2);
    EXPECT_TRUE(Seat(1, 1).isEmpty);
}

TEST_F(BoardCells, SignShowsItsPriceColouredByTheBalanceEveryFrame) {
    Build();
    BuyLine& sign = *board->buyLines[0];
    ASSERT_NE(sign.Text.get(), nullptr);
    EXPECT_EQ(sign.Text->text, "$500");
    struct Case {
        uint64_t balance;
        engine::Color colour;
    };
    const Case cases[] = {{499, sign.NotAvailable}, {500, sign.Available}, {501, sign.Available}, {0, sign.NotAvailable}};
    for (const Case& c : cases) {
        SetMoney(c.balance);
        Frames(1);
        EXPECT_EQ(sign.Text->color, c.colour) << c.balance;
    }
    EXPECT_EQ(sign.Available, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(sign.NotAvailable, (engine::Color{1, 0, 0, 1}));
}

TEST_F(BoardCells, PressingASignWithTooLittleMoneyDoesNothing) {
    Build();
    SetMoney(499);
    Sounds();
    Tap(board->buyLines[0]->node().Position());
    EXPECT_EQ(Money(), 499u);
    EXPECT_FALSE(board->CellsLineAvailable[1]);
    EXPECT_FALSE(Seat(1, 0).isAvailable);
    EXPECT_FALSE(board->buyLines[0]->IsBought());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(Has(PrefKeys::GeneratorLine(1)));
}

TEST_F(BoardCells, BuyingASignUnlocksItsLineOnceAndSavesTheBoard) {
    Build();
    BuyLine& sign = *board->buyLines[0];
    SetMoney(500);
    Frames(1);
    EXPECT_EQ(sign.Text->color, sign.Available);
    Sounds();
    Tap(sign.node().Position());
    EXPECT_EQ(Money(), 0u);
    EXPECT_TRUE(board->CellsLineAvailable[1]);
    for (int j = 0; j < shape.seats; ++j) EXPECT_TRUE(Seat(1, j).isAvailable);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Buy"});
    EXPECT_TRUE(sign.IsBought());
    EXPECT_TRUE(sign.Get<engine::AnimController>()->enabled());
    EXPECT_TRUE(sign.FindInChildren<engine::ParticleEmitter>()->IsPlaying());
    EXPECT_EQ(Int(PrefKeys::GeneratorLine(1)), 1);
    EXPECT_EQ(Int(PrefKeys::GeneratorExists(1, 0)), 0);

    // The colour freezes once bought, and a press during the unlock animation neither pays
    // again nor empties the seats the line has gained since.
    Place(1, 1, 0);
    SetMoney(10'000);
    Frames(1);
    EXPECT_EQ(sign.Text->color, sign.Available);
    SetMoney(0);
    Frames(1);
    EXPECT_EQ(sign.Text->color, sign.Available);
    SetMoney(10'000);
    Tap(sign.node().Position());
    EXPECT_EQ(Money(), 10'000u);
    EXPECT_FALSE(Seat(1, 0).isEmpty);
    EXPECT_TRUE(Sounds().empty());

    sign.AnimEnd();
    EXPECT_FALSE(sign.object().ActiveSelf());
}

TEST_F(BoardCells, TheSwitchForAllSignsBlocksPurchases) {
    Build();
    SetMoney(5000);
    BuyLine::isClickable = false;
    Tap(board->buyLines[1]->node().Position());
    EXPECT_EQ(Money(), 5000u);
    EXPECT_FALSE(board->CellsLineAvailable[2]);
    BuyLine::isClickable = true;
    Tap(board->buyLines[1]->node().Position());
    EXPECT_EQ(Money(), 4000u);
    EXPECT_TRUE(board->CellsLineAvailable[2]);
    EXPECT_FALSE(board->CellsLineAvailable[1]) << "each sign unlocks its own line";
}

}  // namespace
}  // namespace board_test
