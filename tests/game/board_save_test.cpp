// Saving and restoring the board, the pause record and its flush, the quit wipe while the
// tutorial runs, and the collection level that has no board.
#include <string>
#include <vector>

#include "board_fixture.h"

namespace board_test {
namespace {

class BoardSave : public BoardTest {
protected:
    // What the store would bring back after a relaunch.
    engine::PrefMap Saved() { return backend->Load(); }
    static bool SavedHas(const engine::PrefMap& m, const std::string& key) { return m.count(key) > 0; }
};

TEST_F(BoardSave, AFirstRunComesUpAsAuthored) {
    Build();
    EXPECT_TRUE(pools->MergedObjs.empty());
    EXPECT_EQ(board->CellsLineAvailable, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(board->buyLines[0]->object().ActiveSelf());
    EXPECT_TRUE(board->buyLines[1]->object().ActiveSelf());
    EXPECT_EQ(board->GetFreeCell(), &Seat(0, 0));
}

TEST_F(BoardSave, StoredLinesAndSeatsAreRestoredInLineAndSeatOrder) {
    GameStore::WriteInt("Generator_Line_0", 1);
    GameStore::WriteInt("Generator_0_3_Exists", 1);
    GameStore::WriteInt("Generator_0_3_Level", 2);
    GameStore::WriteInt("Generator_0_1_Exists", 0);  // present but not 1: empty
    GameStore::WriteInt("Generator_0_1_Level", 5);
    GameStore::WriteInt("Generator_Line_1", 1);
    GameStore::WriteInt("Generator_1_2_Exists", 1);
    GameStore::WriteInt("Generator_1_2_Level", 3);
    GameStore::WriteInt("Generator_1_0_Exists", 1);
    GameStore::WriteInt("Generator_1_0_Level", 1);
    // A locked line's seat keys are left alone and not read.
    GameStore::WriteInt("Generator_Line_2", 0);
    GameStore::WriteInt("Generator_2_0_Exists", 1);
    GameStore::WriteInt("Generator_2_0_Level", 4);
    Build();

    EXPECT_EQ(board->CellsLineAvailable, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(board->buyLines[0]->object().ActiveSelf());
    EXPECT_TRUE(board->buyLines[1]->object().ActiveSelf());
    ASSERT_NE(At(1, 2), nullptr);
    EXPECT_EQ(At(1, 2)->WalkerLevel, 3);
    EXPECT_FALSE(Seat(1, 2).isEmpty);
    EXPECT_TRUE(Seat(1, 3).isAvailable);
    EXPECT_TRUE(Seat(0, 1).isEmpty);
    EXPECT_EQ(At(0, 1), nullptr);
    for (int j = 0; j < shape.seats; ++j) {
        EXPECT_EQ(At(2, j), nullptr);
        EXPECT_FALSE(Seat(2, j).isAvailable);
    }
    // Placement order is the order they produce in: line by line, seat by seat.
    ASSERT_EQ(pools->MergedObjs.size(), 3u);
    EXPECT_EQ(pools->MergedObjs[0].get(), At(0, 3));
    EXPECT_EQ(pools->MergedObjs[1].get(), At(1, 0));
    EXPECT_EQ(pools->MergedObjs[2].get(), At(1, 2));
    EXPECT_EQ(Int("Generator_2_0_Level"), 4);
}

// A level that comes up (after a reload) and is saved or pressed before its first frame
// must not write an empty board over the player's, nor sell a line it is about to open.
TEST_F(BoardSave, NothingIsSavedOrSoldBeforeTheLevelHasRestoredItsBoard) {
    GameStore::WriteInt("Generator_Line_0", 1);
    GameStore::WriteInt("Generator_0_2_Exists", 1);
    GameStore::WriteInt("Generator_0_2_Level", 3);
    GameStore::WriteInt("Generator_Line_1", 1);
    scene = std::make_unique<engine::Scene>();
    scene->System<engine::InputSystem>();
    scene->Build([this](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& { return MakeLevel(s); });
    SetMoney(100000);

    level->SaveProgress();  // not restored yet
    EXPECT_EQ(Int("Generator_0_2_Exists"), 1);
    EXPECT_EQ(Int("Generator_0_2_Level"), 3);
    EXPECT_EQ(Int("Generator_Line_1"), 1);

    // A press on line 1's sign in the very first frame: the restore is about to open it.
    PointerAt(board->buyLines[0]->node().Position(), true);
    PointerAt(board->buyLines[0]->node().Position(), false);
    EXPECT_EQ(Money(), 100000u);
    EXPECT_FALSE(board->buyLines[0]->object().ActiveSelf());  // hidden by the restore
    EXPECT_EQ(At(0, 2)->WalkerLevel, 3);
    level->SaveProgress();  // restored now: a real save
    EXPECT_EQ(Int("Generator_0_2_Level"), 3);
}

TEST_F(BoardSave, ASaveWritesEverySeatOfUnlockedLinesAndOnlyTheLineKeyOfLockedOnes) {
    GameStore::WriteInt("Generator_2_1_Exists", 1);  // left over: must stay as it is
    GameStore::WriteInt("Generator_2_1_Level", 6);
    Build();
    board->ActiveAvailableLine(1);
    Place(4, 0, 2);
    Place(1, 1, 0);
    level->SaveProgress();

    for (int j = 0; j < shape.seats; ++j) {
        const bool full0 = j == 2, full1 = j == 0;
        EXPECT_EQ(Int(PrefKeys::GeneratorExists(0, j)), full0 ? 1 : 0) << j;
        EXPECT_EQ(Int(PrefKeys::GeneratorLevel(0, j)), full0 ? 4 : 0) << j;
        EXPECT_EQ(Int(PrefKeys::GeneratorExists(1, j)), full1 ? 1 : 0) << j;
        EXPECT_EQ(Int(PrefKeys::GeneratorLevel(1, j)), full1 ? 1 : 0) << j;
        EXPECT_TRUE(Has(PrefKeys::GeneratorExists(1, j)));
        EXPECT_TRUE(Has(PrefKeys::GeneratorLevel(1, j)));
    }
    EXPECT_EQ(Int("Generator_Line_0"), 1);
    EXPECT_EQ(Int("Generator_Line_1"), 1);
    EXPECT_TRUE(Has("Generator_Line_2"));
    EXPECT_EQ(Int("Generator_Line_2"), 0);
    EXPECT_FALSE(Has("Generator_2_0_Exists"));
    EXPECT_EQ(Int("Generator_2_1_Level"), 6);

    // What was saved comes back after a relaunch that reaches a flush.
    GameStore::Save();
    Relaunch();
    ASSERT_NE(At(0, 2), nullptr);
    EXPECT_EQ(At(0, 2)->WalkerLevel, 4);
    ASSERT_NE(At(1, 0), nullptr);
    EXPECT_TRUE(board->CellsLineAvailable[1]);
    EXPECT_EQ(pools->MergedObjs.size(), 2u);
}

TEST_F(BoardSave, LinesFromTenOnWriteTheirNumberInPlainDecimal) {
    shape.lines = 11;
    shape.seats = 2;
    shape.signPrices.assign(10, 100);
    Build();
    board->ActiveAvailableLine(10);
    Place(2, 10, 1);
    level->SaveProgress();
    EXPECT_EQ(Int("Generator_Line_10"), 1);
    EXPECT_EQ(Int("Generator_10_0_Exists"), 0);
    EXPECT_EQ(Int("Generator_10_1_Exists"), 1);
    EXPECT_EQ(Int("Generator_10_1_Level"), 2);
    EXPECT_EQ(Int("Generator_Line_9"), 0);
    EXPECT_FALSE(Has("Generator_Line_010"));

    GameStore::Save();
    Relaunch();
    ASSERT_NE(At(10, 1), nullptr);
    EXPECT_EQ(At(10, 1)->WalkerLevel, 2);
    EXPECT_FALSE(board->buyLines[9]->object().ActiveSelf());
    EXPECT_TRUE(board->buyLines[8]->object().ActiveSelf());
}

TEST_F(BoardSave, AnUnplaceableStoredLevelCostsOnlyItsOwnSeat) {
    GameStore::WriteInt("Generator_Line_0", 1);
    GameStore::WriteInt("Generator_0_0_Exists", 1);
    GameStore::WriteInt("Generator_0_0_Level", 99);
    GameStore::WriteInt("Generator_0_1_Exists", 1);
    GameStore::WriteInt("Generator_0_1_Level", 2);
    engine::LogCapture log;
    Build();
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_TRUE(Seat(0, 0).isEmpty);
    ASSERT_NE(At(0, 1), nullptr);
    EXPECT_EQ(At(0, 1)->WalkerLevel, 2);
    EXPECT_TRUE(log.Contains("seat 0-0"));
}

TEST_F(BoardSave, LosingFocusRecordsThePauseAndFlushesTheStore) {
    Build();
    Place(1, 0, 0);
    GameStore::WriteInt("Generator_Line_0", 1);  // any unsaved write reaches the disk with the flush
    scene->SendAppFocus(false);
    engine::PrefMap saved = Saved();
    ASSERT_TRUE(SavedHas(saved, "WasPaused"));
    EXPECT_EQ(saved.at("WasPaused").AsInt(), 1);
    // 2024-01-01 00:00 local is 63072000 s after 2022-01-01 00:00 local.
    EXPECT_EQ(saved.at("PauseTime1").AsInt(), 0);
    EXPECT_EQ(saved.at("PauseTime2").AsInt(), 1099830072);
    EXPECT_EQ(saved.at("Generator_Line_0").AsInt(), 1);
    EXPECT_DOUBLE_EQ(level->PauseTime(), 63072000.0);

    scene->SendAppFocus(true);
    EXPECT_EQ(Int("WasPaused"), 0);
    EXPECT_FALSE(level->WasPaused());
    // An application pause does the same.
    scene->SendAppPause(true);
    EXPECT_EQ(Saved().at("WasPaused").AsInt(), 1);
    scene->SendAppPause(false);
    EXPECT_EQ(Int("WasPaused"), 0);
}

TEST_F(BoardSave, TheNextLevelReadsAndClearsAPauseRecord) {
    GameStore::WriteInt("WasPaused", 1);
    GameStore::WriteInt("PauseTime1", 0);
    GameStore::WriteInt("PauseTime2", 1099830072);
    Build();
    EXPECT_EQ(Int("WasPaused"), 0);
    EXPECT_FALSE(level->WasPaused());
    EXPECT_DOUBLE_EQ(level->PauseTime(), 63072000.0);
}

TEST_F(BoardSave, QuittingDuringTheTutorialWipesEverythingForGood) {
    Build();
    Place(1, 0, 0);
    GameStore::WriteInt("MoneyCount1", 5);
    scene->SendAppQuit();
    EXPECT_TRUE(GameStore::InUse()->All().empty());
    // The scene closing afterwards saves nothing back into the emptied store.
    CloseScene();
    EXPECT_TRUE(GameStore::InUse()->All().empty());
    GameStore::Save();
    OpenStore();
    Build();
    EXPECT_TRUE(pools->MergedObjs.empty());
}

TEST_F(BoardSave, QuittingAfterTheTutorialSavesTheBoardAndKeepsThePauseRecord) {
    GameStore::WriteInt(PrefKeys::Tutorial, 1);
    Build();
    Place(3, 0, 1);
    scene->SendAppQuit();
    EXPECT_EQ(Int("Generator_0_1_Level"), 3);
    EXPECT_EQ(Int("WasPaused"), 1);
    EXPECT_EQ(Int("PauseTime2"), 1099830072);
    EXPECT_EQ(Int(PrefKeys::Tutorial), 1);
}

TEST_F(BoardSave, TheCollectionLevelHasNoBoardButKeepsPausesAndTheWipe) {
    GameStore::WriteInt("Generator_Line_0", 1);
    GameStore::WriteInt("Generator_0_0_Exists", 1);
    GameStore::WriteInt("Generator_0_0_Level", 2);
    collection = true;
    Build();
    EXPECT_TRUE(pools->MergedObjs.empty());
    Place(1, 0, 1);
    scene->SendAppFocus(false);
    EXPECT_EQ(Saved().at("WasPaused").AsInt(), 1);
    // Disabling the level root writes no board either.
    level->SetEnabled(false);
    EXPECT_FALSE(Has("Generator_0_1_Exists"));
    EXPECT_FALSE(Has("Generator_Line_1"));
    level->SetEnabled(true);
    scene->SendAppQuit();
    EXPECT_TRUE(GameStore::InUse()->All().empty());
}

TEST_F(BoardSave, DisablingTheLevelSavesTheBoard) {
    Build();
    Place(2, 0, 0);
    level->SetEnabled(false);
    EXPECT_EQ(Int("Generator_0_0_Level"), 2);
    EXPECT_EQ(Int("Generator_Line_1"), 0);
}

TEST_F(BoardSave, DestroyingTheLevelNeverOverwritesTheBoardWithEmptySeats) {
    Build();
    Place(2, 0, 0);
    level->SaveProgress();
    // Destruction takes the board apart before the root's disable hook runs; what is left
    // then must not be saved as an empty board.
    scene->Destroy(level->object());
    Frames(1);
    EXPECT_EQ(Int("Generator_0_0_Exists"), 1);
    EXPECT_EQ(Int("Generator_0_0_Level"), 2);
}

}  // namespace
}  // namespace board_test
